// The compute program stand-in: every thread of the groups asked for runs once, and what a
// device refuses (an unknown kernel, a released buffer, a texture not created) is refused.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/engine/rendering/ComputeBuffer.hpp"
#include "platform/engine/rendering/ComputeShader.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"

namespace {

using Platform::ComputeBuffer;
using Platform::ComputeShader;
using Platform::RenderTexture;

TEST(ComputeShader, ADispatchRunsEveryThreadOfItsGroupsOnce) {
  ComputeShader program;
  // A multiset keeps repeats, so a thread run twice shows up as a count of 2, where a plain set
  // would hide it.
  std::multiset<std::array<int, 3>> seen;
  program.AddKernel("Count", {4, 2, 1}, [&](const ComputeShader::Bindings&, ComputeShader::ThreadId id) { seen.insert(id); });
  program.Dispatch(program.FindKernel("Count"), 3, 2, 2);
  // Three by two by two groups of 4 x 2 x 1 threads make 12 x 4 x 2 = 96 runs.
  EXPECT_EQ(seen.size(), 3u * 4 * 2 * 2 * 2);
  for (const auto& id : seen) EXPECT_EQ(seen.count(id), 1u);
  // Ids count across the whole dispatch, not within a group: the highest are 3 * 4 - 1 = 11, 2 * 2
  // - 1 = 3 and 2 * 1 - 1 = 1.
  EXPECT_EQ(seen.count({11, 3, 1}), 1u) << "the last thread of the last group";
}

TEST(ComputeShader, WhatADeviceRefusesIsRefused) {
  ComputeShader program("Blur");
  program.AddKernel("Pass", {8, 8, 1}, [](const ComputeShader::Bindings& b, ComputeShader::ThreadId) {
    b.GetTexture("Result");
  });
  EXPECT_THROW(program.FindKernel("Missing"), std::invalid_argument);
  EXPECT_THROW(program.AddKernel("Pass", {1, 1, 1}, {}), std::invalid_argument);
  const int pass = program.FindKernel("Pass");

  EXPECT_THROW(program.Dispatch(pass, 1, 1, 1), std::logic_error) << "no texture bound";
  RenderTexture image(8, 8);
  program.SetTexture(pass, "Result", &image);
  EXPECT_THROW(program.Dispatch(pass, 1, 1, 1), std::logic_error) << "a texture not created";
  // Creating the texture after it was bound is enough, with no second SetTexture, because its
  // state is looked at when the dispatch happens.
  image.Create();
  EXPECT_NO_THROW(program.Dispatch(pass, 1, 1, 1));

  ComputeBuffer weights(3, 4);
  // The buffer has room for three elements of four bytes, so four floats are one too many.
  EXPECT_THROW(weights.SetData(std::vector<float>(4, 1.0f)), std::out_of_range);
  program.SetBuffer(pass, "weights", &weights);
  weights.Release();
  // The kernel body never asks for "weights", so merely having a released buffer bound is enough
  // to refuse the dispatch.
  EXPECT_THROW(program.Dispatch(pass, 1, 1, 1), std::logic_error) << "a released buffer";
  EXPECT_THROW(ComputeBuffer(3, 8), std::invalid_argument) << "only four-byte elements are held";
}

}  // namespace
