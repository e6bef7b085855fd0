// SPDX-License-Identifier: MIT
// The factors of the first level-1 problems of a monochrome run, read off
// the screen, for tests that answer them right or wrong on purpose.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow_run.h"

namespace twq::testing {

// The factors of the first problems of a run that asks for `count` of them:
// each probe stops at the next problem, having answered the ones before
// right (the factors drawn do not depend on the answers).
inline std::vector<std::pair<int, int>> levelOneFactors(int count) {
  std::vector<std::pair<int, int>> factors;
  std::string answers;
  for (int problem = 0; problem < count; ++problem) {
    FlowRun probe;
    probe.storeConfiguration(" 1 \r\n");
    probe.type("n\r1" + std::to_string(count) + "\r" + answers);
    EXPECT_FALSE(probe.run());
    const std::vector<std::string> rows = probe.rows();
    EXPECT_EQ(rows[9].substr(31, 10), "What is   ");
    factors.emplace_back(std::stoi(rows[9].substr(41)), std::stoi(rows[10].substr(41)));
    answers += std::to_string(factors.back().first * factors.back().second) + "\r";
  }
  return factors;
}

// Their products, as the learner types them.
inline std::vector<std::string> levelOneProducts(int count) {
  std::vector<std::string> products;
  for (const auto& [first, second] : levelOneFactors(count)) {
    products.push_back(std::to_string(first * second));
  }
  return products;
}

}  // namespace twq::testing
