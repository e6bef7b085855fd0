// SPDX-License-Identifier: MIT
#include "devices/terminal/input/terminal_answers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace twq {
namespace {

// Capped: no answer means anything this large, and no overflow.
constexpr int kLargestNumber = 99'999;

// The numbers of a parameter list such as "62;4;22"; nothing when it holds
// anything but digits and semicolons.
std::optional<std::vector<int>> numbers(std::string_view list) {
  std::vector<int> found{0};
  for (const char c : list) {
    if (c == ';') {
      found.push_back(0);
    } else if (c >= '0' && c <= '9') {
      found.back() = std::min(found.back() * 10 + (c - '0'), kLargestNumber);
    } else {
      return std::nullopt;
    }
  }
  return found;
}

bool takeCsiAnswer(const Sequence& sequence, QueryAnswers& answers) {
  const bool privateMarker = sequence.parameters.starts_with('?');
  const std::optional<std::vector<int>> list =
      numbers(std::string_view(sequence.parameters).substr(privateMarker ? 1 : 0));
  if (!list || !sequence.intermediates.empty()) {
    return false;
  }
  if (privateMarker && sequence.final == 'c') {
    answers.attributesArrived = true;
    // The first number names the terminal's class; the rest are features.
    answers.sixel = answers.sixel || std::find(list->begin() + 1, list->end(), 4) != list->end();
    return true;
  }
  if (!privateMarker && sequence.final == 't' && list->size() == 3 && (*list)[0] == 6) {
    answers.cell = {(*list)[2], (*list)[1]};
    return true;
  }
  if (privateMarker && sequence.final == 'S' && list->size() == 4 && (*list)[0] == 2) {
    // Status 0 is success; the others say sixel has no such setting.
    if ((*list)[1] == 0) {
      answers.graphicsLimit = {(*list)[2], (*list)[3]};
    }
    return true;
  }
  return false;
}

// "Gi=31;OK": the keys of the image, and the message after the semicolon.
bool takeKittyAnswer(const Sequence& sequence, QueryAnswers& answers) {
  const std::string_view data = sequence.data;
  if (!data.starts_with('G')) {
    return false;
  }
  const std::size_t semicolon = data.find(';');
  const std::string_view keys = data.substr(1, semicolon - 1);
  const std::string ourImage = ",i=" + std::to_string(kKittyQueryImage) + ",";
  const bool ours = ("," + std::string(keys) + ",").find(ourImage) != std::string::npos;
  const bool ok = semicolon != std::string_view::npos && data.substr(semicolon + 1) == "OK";
  answers.kitty = answers.kitty || (ours && ok);
  return true;
}

// "12;rgb:ffff/ffff/ffff": kept only in a colour's characters, since it
// goes back to the terminal as it came.
bool takeCursorColourAnswer(const Sequence& sequence, QueryAnswers& answers) {
  constexpr std::string_view kPrefix = "12;";
  constexpr std::size_t kLongestColour = 48;
  const std::string_view data = sequence.data;
  if (!data.starts_with(kPrefix)) {
    return false;
  }
  const std::string_view colour = data.substr(kPrefix.size());
  const bool plain = std::ranges::all_of(colour, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':' ||
           c == '/' || c == '#' || c == '.';
  });
  if (plain && !colour.empty() && colour.size() <= kLongestColour) {
    answers.cursorColour = colour;
  }
  return true;
}

}  // namespace

bool takeAnswer(const Sequence& sequence, QueryAnswers& answers) {
  if (sequence.overlong || sequence.cut) {
    return false;
  }
  switch (sequence.kind) {
    case Sequence::Kind::Csi: return takeCsiAnswer(sequence, answers);
    case Sequence::Kind::Apc: return takeKittyAnswer(sequence, answers);
    case Sequence::Kind::Osc: return takeCursorColourAnswer(sequence, answers);
    default: return false;
  }
}

}  // namespace twq
