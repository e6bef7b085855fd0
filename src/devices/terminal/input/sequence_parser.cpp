// SPDX-License-Identifier: MIT
#include "devices/terminal/input/sequence_parser.h"

#include <array>

namespace twq {
namespace {

using State = SequenceParser::State;
using Action = SequenceParser::Action;
using Transition = SequenceParser::Transition;

// Longer parameter lists than any answer (xterm's device attributes run to
// some 40 bytes) and longer strings than any answer belong to neither.
constexpr std::size_t kLongestParameters = 64;
constexpr std::size_t kLongestIntermediates = 4;
constexpr std::size_t kLongestString = 512;

constexpr unsigned char kEscapeByte = 0x1B;

// A rule: in the state (or in every state), the bytes first to last do the
// action and lead to the next state.
struct Rule {
  bool everyState;
  State state;
  unsigned char first;
  unsigned char last;
  Action action;
  State next;
};

constexpr Rule every(unsigned char first, unsigned char last, Action action, State next) {
  return {true, State::Ground, first, last, action, next};
}
constexpr Rule in(State state, unsigned char first, unsigned char last, Action action, State next) {
  return {false, state, first, last, action, next};
}
constexpr Rule in(State state, unsigned char byte, Action action, State next) {
  return in(state, byte, byte, action, next);
}

// The grammar, in the manner of the DEC parser, with a key reader's
// changes: a byte that cannot go on a sequence (a control character, DEL,
// a byte of the upper half) drops it and is read again in the ground
// state, where it is a key of its own, rather than being acted on inside
// it, since terminals put none inside what they send and a key typed in
// the middle of a split sequence must not be lost. After ESC every
// printable byte but the introducers is a final byte (Alt with that key);
// rxvt ends its modified keys with '$'; the Linux console sends ESC [ [
// and a letter for F1-F5. Later rules win over earlier ones.
constexpr Rule kRules[] = {
    every(0x00, 0xFF, Action::Abandon, State::Ground),

    in(State::Ground, 0x00, 0x1F, Action::Execute, State::Ground),
    in(State::Ground, 0x20, 0x7E, Action::Print, State::Ground),
    in(State::Ground, 0x7F, Action::Execute, State::Ground),
    in(State::Ground, 0x80, 0xFF, Action::Print, State::Ground),
    in(State::Ground, kEscapeByte, Action::Clear, State::Escape),

    in(State::Escape, 0x21, 0x7E, Action::Dispatch, State::Ground),
    in(State::Escape, '[', Action::Ignore, State::CsiEntry),
    in(State::Escape, 'O', Action::Ignore, State::Ss3),
    in(State::Escape, 'P', Action::Ignore, State::DcsEntry),
    in(State::Escape, ']', Action::Hook, State::OscString),
    in(State::Escape, '_', Action::Hook, State::ApcString),

    in(State::CsiEntry, 0x20, 0x2F, Action::Collect, State::CsiIntermediate),
    in(State::CsiEntry, 0x30, 0x3F, Action::Parameter, State::CsiParameter),
    in(State::CsiEntry, 0x40, 0x7E, Action::Dispatch, State::Ground),
    in(State::CsiEntry, '[', Action::Ignore, State::LinuxFunction),
    in(State::CsiEntry, '$', Action::Dispatch, State::Ground),
    in(State::CsiParameter, 0x20, 0x2F, Action::Collect, State::CsiIntermediate),
    in(State::CsiParameter, 0x30, 0x3B, Action::Parameter, State::CsiParameter),
    in(State::CsiParameter, 0x3C, 0x3F, Action::Ignore, State::CsiIgnore),
    in(State::CsiParameter, 0x40, 0x7E, Action::Dispatch, State::Ground),
    in(State::CsiParameter, '$', Action::Dispatch, State::Ground),
    in(State::CsiIntermediate, 0x20, 0x2F, Action::Collect, State::CsiIntermediate),
    in(State::CsiIntermediate, 0x30, 0x3F, Action::Ignore, State::CsiIgnore),
    in(State::CsiIntermediate, 0x40, 0x7E, Action::Dispatch, State::Ground),
    in(State::CsiIgnore, 0x20, 0x3F, Action::Ignore, State::CsiIgnore),
    in(State::CsiIgnore, 0x40, 0x7E, Action::Ignore, State::Ground),

    in(State::Ss3, 0x30, 0x3F, Action::Parameter, State::Ss3),
    in(State::Ss3, 0x40, 0x7E, Action::Dispatch, State::Ground),
    in(State::LinuxFunction, 0x40, 0x7E, Action::Dispatch, State::Ground),

    in(State::DcsEntry, 0x20, 0x2F, Action::Collect, State::DcsIntermediate),
    in(State::DcsEntry, 0x30, 0x3F, Action::Parameter, State::DcsParameter),
    in(State::DcsEntry, 0x40, 0x7E, Action::Hook, State::DcsString),
    in(State::DcsParameter, 0x20, 0x2F, Action::Collect, State::DcsIntermediate),
    in(State::DcsParameter, 0x30, 0x3B, Action::Parameter, State::DcsParameter),
    in(State::DcsParameter, 0x3C, 0x3F, Action::Ignore, State::DcsIgnore),
    in(State::DcsParameter, 0x40, 0x7E, Action::Hook, State::DcsString),
    in(State::DcsIntermediate, 0x20, 0x2F, Action::Collect, State::DcsIntermediate),
    in(State::DcsIntermediate, 0x30, 0x3F, Action::Ignore, State::DcsIgnore),
    in(State::DcsIntermediate, 0x40, 0x7E, Action::Hook, State::DcsString),

    // Inside the strings control characters are dropped, but CAN and SUB
    // (Ctrl+X, Ctrl+Z) drop the string and are keys; ESC may begin ST.
    in(State::DcsString, 0x00, 0x1F, Action::Ignore, State::DcsString),
    in(State::DcsString, 0x20, 0xFF, Action::Put, State::DcsString),
    in(State::DcsIgnore, 0x00, 0xFF, Action::Ignore, State::DcsIgnore),
    in(State::OscString, 0x00, 0x1F, Action::Ignore, State::OscString),
    in(State::OscString, 0x20, 0xFF, Action::Put, State::OscString),
    in(State::ApcString, 0x00, 0x1F, Action::Ignore, State::ApcString),
    in(State::ApcString, 0x20, 0xFF, Action::Put, State::ApcString),
    in(State::DcsString, 0x7F, Action::Ignore, State::DcsString),
    in(State::OscString, 0x7F, Action::Ignore, State::OscString),
    in(State::ApcString, 0x7F, Action::Ignore, State::ApcString),
    in(State::DcsString, 0x07, Action::EndString, State::Ground),
    in(State::DcsIgnore, 0x07, Action::EndString, State::Ground),
    in(State::OscString, 0x07, Action::EndString, State::Ground),
    in(State::ApcString, 0x07, Action::EndString, State::Ground),
    in(State::DcsString, 0x18, Action::Abandon, State::Ground),
    in(State::DcsIgnore, 0x18, Action::Abandon, State::Ground),
    in(State::OscString, 0x18, Action::Abandon, State::Ground),
    in(State::ApcString, 0x18, Action::Abandon, State::Ground),
    in(State::DcsString, 0x1A, Action::Abandon, State::Ground),
    in(State::DcsIgnore, 0x1A, Action::Abandon, State::Ground),
    in(State::OscString, 0x1A, Action::Abandon, State::Ground),
    in(State::ApcString, 0x1A, Action::Abandon, State::Ground),
    in(State::DcsString, kEscapeByte, Action::Ignore, State::StringEscape),
    in(State::DcsIgnore, kEscapeByte, Action::Ignore, State::StringEscape),
    in(State::OscString, kEscapeByte, Action::Ignore, State::StringEscape),
    in(State::ApcString, kEscapeByte, Action::Ignore, State::StringEscape),
    // ESC and anything but a backslash: the string is dropped, and the ESC
    // began whatever comes next.
    in(State::StringEscape, 0x00, 0xFF, Action::Abandon, State::Escape),
    in(State::StringEscape, '\\', Action::EndString, State::Ground),
};

using Table = std::array<std::array<Transition, 256>, SequenceParser::kStates>;

constexpr Table buildTable() {
  Table table{};
  for (const Rule& rule : kRules) {
    for (int state = 0; state < SequenceParser::kStates; ++state) {
      if (!rule.everyState && state != static_cast<int>(rule.state)) {
        continue;
      }
      for (int byte = rule.first; byte <= rule.last; ++byte) {
        table[static_cast<std::size_t>(state)][static_cast<std::size_t>(byte)] = {rule.action,
                                                                                  rule.next};
      }
    }
  }
  return table;
}

constexpr Table kTable = buildTable();

Sequence::Kind kindLeaving(State state) {
  switch (state) {
    case State::Escape: return Sequence::Kind::Escape;
    case State::Ss3: return Sequence::Kind::Ss3;
    case State::LinuxFunction: return Sequence::Kind::LinuxFunction;
    case State::DcsString:
    case State::DcsIgnore: return Sequence::Kind::Dcs;
    case State::OscString: return Sequence::Kind::Osc;
    case State::ApcString: return Sequence::Kind::Apc;
    default: return Sequence::Kind::Csi;
  }
}

Sequence single(Sequence::Kind kind, char32_t character = 0) {
  Sequence sequence;
  sequence.kind = kind;
  sequence.character = character;
  return sequence;
}

}  // namespace

void SequenceParser::feed(std::string_view bytes, std::vector<Sequence>& out) {
  for (const char byte : bytes) {
    take(static_cast<unsigned char>(byte), out);
  }
}

SequenceParser::Awaiting SequenceParser::awaiting() const {
  switch (state_) {
    case State::Ground: return Awaiting::Nothing;
    case State::Escape: return Awaiting::Escape;
    case State::DcsEntry:
    case State::DcsParameter:
    case State::DcsIntermediate:
    case State::DcsString:
    case State::DcsIgnore:
    case State::OscString:
    case State::ApcString:
    case State::StringEscape: return Awaiting::String;
    default: return Awaiting::Sequence;
  }
}

void SequenceParser::timeOut(std::vector<Sequence>& out) {
  if (state_ == State::Escape) {
    out.push_back(single(Sequence::Kind::LoneEscape));
  }
  state_ = State::Ground;
}

void SequenceParser::take(unsigned char byte, std::vector<Sequence>& out) {
  const Transition transition =
      kTable[static_cast<std::size_t>(state_)][static_cast<std::size_t>(byte)];
  if (transition.action == Action::Abandon) {
    if (state_ == State::Escape) {
      out.push_back(single(Sequence::Kind::LoneEscape));
    }
    sequence_ = {};
    state_ = transition.next;
    take(byte, out);
    return;
  }
  perform(transition.action, byte, out);
  if (transition.next == State::StringEscape) {
    string_ = state_;
  }
  state_ = transition.next;
}

void SequenceParser::perform(Action action, unsigned char byte, std::vector<Sequence>& out) {
  if (action != Action::Print) {
    // A control character or an escape breaks off a character begun.
    characters_.reset();
  }
  switch (action) {
    case Action::Ignore:
    case Action::Abandon: return;
    case Action::Print: print(byte, out); return;
    case Action::Execute: out.push_back(single(Sequence::Kind::Control, char32_t{byte})); return;
    case Action::Clear: sequence_ = {}; return;
    case Action::Collect: keep(sequence_.intermediates, byte, kLongestIntermediates); return;
    case Action::Parameter: keep(sequence_.parameters, byte, kLongestParameters); return;
    case Action::Dispatch:
      sequence_.kind = kindLeaving(state_);
      sequence_.final = static_cast<char>(byte);
      out.push_back(std::move(sequence_));
      sequence_ = {};
      return;
    case Action::Hook:
      // A DCS keeps its final byte; ESC ] and ESC _ have none.
      if (state_ != State::Escape) {
        sequence_.final = static_cast<char>(byte);
      }
      return;
    case Action::Put: keep(sequence_.data, byte, kLongestString); return;
    case Action::EndString: {
      const State string = state_ == State::StringEscape ? string_ : state_;
      sequence_.kind = kindLeaving(string);
      // A DCS that broke the grammar is read to its end and dropped.
      if (string != State::DcsIgnore) {
        out.push_back(std::move(sequence_));
      }
      sequence_ = {};
      return;
    }
  }
}

void SequenceParser::print(unsigned char byte, std::vector<Sequence>& out) {
  if (byte < 0x80) {
    characters_.reset();
    out.push_back(single(Sequence::Kind::Character, char32_t{byte}));
    return;
  }
  if (!utf8_) {
    return;
  }
  if (const std::optional<char32_t> character = characters_.take(byte).character) {
    out.push_back(single(Sequence::Kind::Character, *character));
  }
}

void SequenceParser::keep(std::string& field, unsigned char byte, std::size_t longest) {
  if (field.size() < longest) {
    field.push_back(static_cast<char>(byte));
  } else {
    sequence_.overlong = true;
  }
}

}  // namespace twq
