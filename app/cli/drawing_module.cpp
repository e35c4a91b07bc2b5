// `wheel --png` draws with Qt Gui, which every other command of velmora-cli does without:
// its code is a module of its own, loaded only for it, so that a plain command starts as a
// plain program does. The module is looked for at one place fixed relative to the program
// itself (never through the environment or the working folder).

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "app/cli/commands.h"
#include "engine/error.h"

namespace cli {

namespace {

std::filesystem::path DrawingModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw velmora::Error("velmora-cli cannot find where it is installed: " + error.message());
  return self.parent_path() / VELMORA_MODULE_DIR_FROM_BIN / "velmora-cli-drawing.so";
}

}  // namespace

int Wheel(const Arguments& args) {
  const std::string path = DrawingModulePath().lexically_normal().string();
  // Loaded for the rest of the process: what it draws is written before it ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) throw velmora::Error("the wheel's drawing module cannot be loaded: " + std::string(dlerror()));
  using Entry = int (*)(const Arguments&);
  const auto draw = reinterpret_cast<Entry>(dlsym(module, "VelmoraDrawWheel"));
  if (!draw) throw velmora::Error("the wheel's drawing module " + path + " has no entry: " + std::string(dlerror()));
  return draw(args);
}

}  // namespace cli
