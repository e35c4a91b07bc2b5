/*
 * Checks in tests that code fails with one exact message, recording a missing error or a different
 * text as a failure without ending the test.
 */
#pragma once
// Asserts that a statement raises velmora::Error with exactly the given message.

#include <gtest/gtest.h>

#include <string>

#include "engine/error.h"

// An exception that is not a velmora::Error passes through to the caller.
#define EXPECT_ERROR(statement, message)                                  \
  do {                                                                    \
    try {                                                                 \
      statement;                                                          \
      ADD_FAILURE() << "no error raised, expected: " << (message);        \
    } catch (const velmora::Error& error) {                               \
      EXPECT_EQ(std::string(error.what()), std::string(message));         \
    }                                                                     \
  } while (false)
