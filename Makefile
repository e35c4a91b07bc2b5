# The two commands a fresh Debian 12 machine needs: `make run` and `make test`.
BUILD   ?= build
SUDO    := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev libnova-dev liberfa-dev libssl-dev libgmp-dev clang libclang-rt-14-dev xvfb xauth x11-utils openbox \
            fonts-liberation time xdotool poppler-utils \
            help2man desktop-file-utils appstream dpkg-dev lintian

# ON runs the long exhaustive test sweeps too (CI does: `make test EXHAUSTIVE=ON`).
EXHAUSTIVE ?= OFF

SANITIZE_BUILD ?= build-sanitize
# The package is built in a folder of its own, of what it ships only: no test, benchmark
# or fuzzer.
PACKAGE_BUILD ?= build-package
# Leaks inside system libraries are suppressed there, each with its reason; ours never.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: all deps build run test test-sanitize bench package clean
all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	  | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DVELMORA_EXHAUSTIVE_TESTS=$(EXHAUSTIVE)
	cmake --build $(BUILD)

run: build
	$(BUILD)/app/velmora

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure --timeout 900

bench: build
	$(BUILD)/bench/velmora_bench
	$(BUILD)/bench/velmora_button_bench
	$(BUILD)/bench/velmora_time_bench
	$(BUILD)/bench/velmora_window_bench
	$(BUILD)/bench/velmora_action_bench
	$(BUILD)/bench/velmora_undo_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/velmora_history_bench
	$(BUILD)/bench/velmora_scan_bench
	$(BUILD)/bench/velmora_evidence_bench
	bench/cli_bench.sh $(BUILD)

package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_BUILD) --target package

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD)
