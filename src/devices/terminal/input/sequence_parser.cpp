// SPDX-License-Identifier: MIT
#include "devices/terminal/input/sequence_parser.h"

#include <algorithm>
#include <array>
#include <span>

namespace twq {
namespace {

using State = SequenceParser::State;
using Action = SequenceParser::Action;
using Transition = SequenceParser::Transition;
using Awaiting = SequenceParser::Awaiting;
using Kind = Sequence::Kind;

// Longer parameter lists than any answer (xterm's device attributes run to
// some 40 bytes) and longer strings than any answer belong to neither.
constexpr std::size_t kLongestParameters = 64;
constexpr std::size_t kLongestIntermediates = 4;
constexpr std::size_t kLongestString = 512;

// In a state, the bytes first to last do the action and lead to the next
// state; for Cut and Drop the next state is where the byte is read again.
struct Range {
  unsigned char first = 0;
  unsigned char last = 0;
  Action action = Action::Ignore;
  State next = State::Ground;
};

// The grammar is the DEC parser's, with a key reader's changes. A byte that
// cannot go on a sequence (a control character, DEL, a byte of the upper
// half) cuts it and is read again in the ground state, where it is a key
// of its own, rather than being acted on inside it: terminals put none
// inside what they send, and a key typed in the middle of a split
// sequence must not be lost. Every state but the ground and the strings
// ends so; a spoilt sequence (a parameter byte out of place) is dropped
// rather than cut, since what it kept is not what came.
constexpr std::array<Range, 2> breaks(Action abandon) {
  return {{{0x00, 0x1F, abandon, State::Ground}, {0x7F, 0xFF, abandon, State::Ground}}};
}
constexpr auto kCutBy = breaks(Action::Cut);
constexpr auto kDroppedBy = breaks(Action::Drop);

// The bytes of a string, UTF-8 among them, are kept as they come.
constexpr std::array<Range, 2> stringBytes(Action action, State string) {
  return {{{0x20, 0x7E, action, string}, {0x80, 0xFF, action, string}}};
}

// Inside a string every control character but four is dropped: BEL ends
// the string, CAN and SUB (Ctrl+X, Ctrl+Z) cut it and are keys, and ESC may
// begin ST in the string's escape state. DEL is dropped too.
constexpr std::array<Range, 9> stringControls(State string, State escape, Action end,
                                              Action abandon) {
  return {{
      {0x00, 0x06, Action::Ignore, string},
      {0x07, 0x07, end, State::Ground},
      {0x08, 0x17, Action::Ignore, string},
      {0x18, 0x18, abandon, State::Ground},
      {0x19, 0x19, Action::Ignore, string},
      {0x1A, 0x1A, abandon, State::Ground},
      {0x1B, 0x1B, Action::Ignore, escape},
      {0x1C, 0x1F, Action::Ignore, string},
      {0x7F, 0x7F, Action::Ignore, string},
  }};
}

// ESC inside a string: a backslash makes ST; anything else cuts the string,
// and the ESC began whatever comes next.
constexpr std::array<Range, 3> afterStringEscape(Action end, Action abandon) {
  return {{
      {0x00, 0x5B, abandon, State::Escape},
      {'\\', '\\', end, State::Ground},
      {0x5D, 0xFF, abandon, State::Escape},
  }};
}

constexpr auto kGround = std::to_array<Range>({
    {0x00, 0x1A, Action::Execute, State::Ground},
    {0x1B, 0x1B, Action::Ignore, State::Escape},
    {0x1C, 0x1F, Action::Execute, State::Ground},
    {0x20, 0x7E, Action::Print, State::Ground},
    {0x7F, 0x7F, Action::Execute, State::Ground},
    {0x80, 0xFF, Action::Print, State::Ground},
});

// After ESC every printable byte but the introducers is a final byte: Alt
// with that key. A space is the Escape key, then the space.
constexpr auto kEscape = std::to_array<Range>({
    {0x20, 0x20, Action::Cut, State::Ground},
    {0x21, 0x4E, Action::Dispatch, State::Ground},
    {'O', 'O', Action::Ignore, State::Ss3},
    {'P', 'P', Action::Ignore, State::DcsEntry},
    {0x51, 0x5A, Action::Dispatch, State::Ground},
    {'[', '[', Action::Ignore, State::CsiEntry},
    {'\\', '\\', Action::Dispatch, State::Ground},
    {']', ']', Action::Ignore, State::OscString},
    {'^', '^', Action::Dispatch, State::Ground},
    {'_', '_', Action::Ignore, State::ApcString},
    {0x60, 0x7E, Action::Dispatch, State::Ground},
});

// The Linux console sends ESC [ [ and a letter for F1-F5.
constexpr auto kCsiEntry = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::CsiIntermediate},
    {0x30, 0x3F, Action::Parameter, State::CsiParameter},
    {0x40, 0x5A, Action::Dispatch, State::Ground},
    {'[', '[', Action::Ignore, State::LinuxFunction},
    {0x5C, 0x7E, Action::Dispatch, State::Ground},
});

constexpr auto kCsiParameter = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::CsiIntermediate},
    {0x30, 0x3B, Action::Parameter, State::CsiParameter},
    {0x3C, 0x3F, Action::Ignore, State::CsiIgnore},
    {0x40, 0x7E, Action::Dispatch, State::Ground},
});

// '$' is an intermediate byte like the others: rxvt's keys that end in it
// are told apart from the answers that go on (CSI ? 2026 ; 2 $ y) where
// keys are read.
constexpr auto kCsiIntermediate = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::CsiIntermediate},
    {0x30, 0x3F, Action::Ignore, State::CsiIgnore},
    {0x40, 0x7E, Action::Dispatch, State::Ground},
});

constexpr auto kCsiIgnore = std::to_array<Range>({
    {0x20, 0x3F, Action::Ignore, State::CsiIgnore},
    {0x40, 0x7E, Action::Ignore, State::Ground},
});

constexpr auto kSs3 = std::to_array<Range>({
    {0x20, 0x2F, Action::Cut, State::Ground},
    {0x30, 0x3F, Action::Parameter, State::Ss3},
    {0x40, 0x7E, Action::Dispatch, State::Ground},
});

constexpr auto kLinuxFunction = std::to_array<Range>({
    {0x20, 0x3F, Action::Cut, State::Ground},
    {0x40, 0x7E, Action::Dispatch, State::Ground},
});

constexpr auto kDcsEntry = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::DcsIntermediate},
    {0x30, 0x3F, Action::Parameter, State::DcsParameter},
    {0x40, 0x7E, Action::Hook, State::DcsString},
});

constexpr auto kDcsParameter = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::DcsIntermediate},
    {0x30, 0x3B, Action::Parameter, State::DcsParameter},
    {0x3C, 0x3F, Action::Ignore, State::DcsIgnore},
    {0x40, 0x7E, Action::Hook, State::DcsString},
});

constexpr auto kDcsIntermediate = std::to_array<Range>({
    {0x20, 0x2F, Action::Collect, State::DcsIntermediate},
    {0x30, 0x3F, Action::Ignore, State::DcsIgnore},
    {0x40, 0x7E, Action::Hook, State::DcsString},
});

constexpr auto kDcsString = stringBytes(Action::Put, State::DcsString);
constexpr auto kDcsStringControls =
    stringControls(State::DcsString, State::DcsStringEscape, Action::EndString, Action::Cut);
constexpr auto kDcsStringEscape = afterStringEscape(Action::EndString, Action::Cut);

// A DCS that broke the grammar is read to its end and dropped.
constexpr auto kDcsIgnore = stringBytes(Action::Ignore, State::DcsIgnore);
constexpr auto kDcsIgnoreControls =
    stringControls(State::DcsIgnore, State::DcsIgnoreEscape, Action::Ignore, Action::Drop);
constexpr auto kDcsIgnoreEscape = afterStringEscape(Action::Ignore, Action::Drop);

constexpr auto kOscString = stringBytes(Action::Put, State::OscString);
constexpr auto kOscStringControls =
    stringControls(State::OscString, State::OscStringEscape, Action::EndString, Action::Cut);
constexpr auto kOscStringEscape = afterStringEscape(Action::EndString, Action::Cut);

constexpr auto kApcString = stringBytes(Action::Put, State::ApcString);
constexpr auto kApcStringControls =
    stringControls(State::ApcString, State::ApcStringEscape, Action::EndString, Action::Cut);
constexpr auto kApcStringEscape = afterStringEscape(Action::EndString, Action::Cut);

// A state whole: what its sequence is, what it waits for, what is done on
// coming into it from another state and when nothing more comes in time,
// and what each byte does: its own bytes, and those it shares with other
// states.
struct StateGrammar {
  State state;
  Kind kind;
  Awaiting awaiting;
  Action entry;
  Action timeOut;
  std::span<const Range> own;
  std::span<const Range> shared;
};

constexpr std::span<const Range> kNoneShared;

// The state, its sequence, what it awaits, its entry and time-out actions,
// its own bytes and those it shares.
constexpr auto kGrammar = std::to_array<StateGrammar>({
    {State::Ground, Kind::Character, Awaiting::Nothing, Action::Ignore, Action::Ignore, kGround,
     kNoneShared},
    {State::Escape, Kind::Escape, Awaiting::Escape, Action::Clear, Action::Cut, kEscape, kCutBy},
    {State::CsiEntry, Kind::Csi, Awaiting::Sequence, Action::Ignore, Action::Cut, kCsiEntry,
     kCutBy},
    {State::CsiParameter, Kind::Csi, Awaiting::Sequence, Action::Ignore, Action::Cut, kCsiParameter,
     kCutBy},
    {State::CsiIntermediate, Kind::Csi, Awaiting::Sequence, Action::Ignore, Action::Cut,
     kCsiIntermediate, kCutBy},
    {State::CsiIgnore, Kind::Csi, Awaiting::Sequence, Action::Ignore, Action::Drop, kCsiIgnore,
     kDroppedBy},
    {State::Ss3, Kind::Ss3, Awaiting::Sequence, Action::Ignore, Action::Cut, kSs3, kCutBy},
    {State::LinuxFunction, Kind::LinuxFunction, Awaiting::Sequence, Action::Ignore, Action::Cut,
     kLinuxFunction, kCutBy},
    {State::DcsEntry, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Cut, kDcsEntry, kCutBy},
    {State::DcsParameter, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Cut, kDcsParameter,
     kCutBy},
    {State::DcsIntermediate, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Cut,
     kDcsIntermediate, kCutBy},
    {State::DcsString, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Cut, kDcsString,
     kDcsStringControls},
    {State::DcsStringEscape, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Cut,
     kDcsStringEscape, kNoneShared},
    {State::DcsIgnore, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Drop, kDcsIgnore,
     kDcsIgnoreControls},
    {State::DcsIgnoreEscape, Kind::Dcs, Awaiting::String, Action::Ignore, Action::Drop,
     kDcsIgnoreEscape, kNoneShared},
    {State::OscString, Kind::Osc, Awaiting::String, Action::Ignore, Action::Cut, kOscString,
     kOscStringControls},
    {State::OscStringEscape, Kind::Osc, Awaiting::String, Action::Ignore, Action::Cut,
     kOscStringEscape, kNoneShared},
    {State::ApcString, Kind::Apc, Awaiting::String, Action::Ignore, Action::Cut, kApcString,
     kApcStringControls},
    {State::ApcStringEscape, Kind::Apc, Awaiting::String, Action::Ignore, Action::Cut,
     kApcStringEscape, kNoneShared},
});

// Each state once, in the order of the enumeration, each byte in it once:
// no rule overrides another, so the order they are written in is no part of
// the grammar.
constexpr bool wholeAndOnce() {
  if (kGrammar.size() != SequenceParser::kStates) {
    return false;
  }
  for (std::size_t state = 0; state < kGrammar.size(); ++state) {
    if (static_cast<std::size_t>(kGrammar[state].state) != state) {
      return false;
    }
    std::array<int, 256> times{};
    for (const std::span<const Range> part : {kGrammar[state].own, kGrammar[state].shared}) {
      for (const Range& range : part) {
        if (range.first > range.last) {
          return false;
        }
        for (int byte = range.first; byte <= range.last; ++byte) {
          ++times[static_cast<std::size_t>(byte)];
        }
      }
    }
    if (std::ranges::any_of(times, [](int count) { return count != 1; })) {
      return false;
    }
  }
  return true;
}
static_assert(wholeAndOnce(), "every state says what each byte does, once");

using Table = std::array<std::array<Transition, 256>, SequenceParser::kStates>;

constexpr Table buildTable() {
  Table table{};
  for (const StateGrammar& grammar : kGrammar) {
    for (const std::span<const Range> part : {grammar.own, grammar.shared}) {
      for (const Range& range : part) {
        for (int byte = range.first; byte <= range.last; ++byte) {
          table[static_cast<std::size_t>(grammar.state)][static_cast<std::size_t>(byte)] = {
              range.action, range.next};
        }
      }
    }
  }
  return table;
}

constexpr Table kTable = buildTable();

constexpr const StateGrammar& grammarOf(State state) {
  return kGrammar[static_cast<std::size_t>(state)];
}

constexpr bool readsAgain(Action action) {
  return action == Action::Cut || action == Action::Drop;
}

// A byte is read at most three times: in a string's escape state, which it
// cuts; after the ESC, which it cuts too (the Escape key); and in the ground
// state, which reads every byte once and for all.
constexpr int kMostReadings = 3;

constexpr int mostReadings() {
  int most = 0;
  for (std::size_t state = 0; state < kTable.size(); ++state) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      int readings = 1;
      for (Transition transition = kTable[state][byte];
           readsAgain(transition.action) && readings <= SequenceParser::kStates;
           transition = kTable[static_cast<std::size_t>(transition.next)][byte]) {
        ++readings;
      }
      most = std::max(most, readings);
    }
  }
  return most;
}
static_assert(mostReadings() <= kMostReadings, "no byte goes round the states for ever");

Sequence single(Kind kind, char32_t character) {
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
  return grammarOf(state_).awaiting;
}

Sequence SequenceParser::begun() const {
  Sequence sequence = sequence_;
  sequence.kind = grammarOf(state_).kind;
  sequence.cut = true;
  return sequence;
}

void SequenceParser::timeOut(std::vector<Sequence>& out) {
  perform(grammarOf(state_).timeOut, 0, out);
  enter(State::Ground, out);
}

void SequenceParser::take(unsigned char byte, std::vector<Sequence>& out) {
  for (int reading = 0; reading < kMostReadings; ++reading) {
    const Transition transition =
        kTable[static_cast<std::size_t>(state_)][static_cast<std::size_t>(byte)];
    if (transition.action != Action::Print) {
      // A control character or an escape breaks off a character begun.
      characters_.reset();
    }
    perform(transition.action, byte, out);
    enter(transition.next, out);
    if (!readsAgain(transition.action)) {
      return;
    }
  }
}

void SequenceParser::enter(State next, std::vector<Sequence>& out) {
  if (next != state_) {
    state_ = next;
    perform(grammarOf(next).entry, 0, out);
  }
}

void SequenceParser::perform(Action action, unsigned char byte, std::vector<Sequence>& out) {
  switch (action) {
    case Action::Ignore: return;
    case Action::Print: print(byte, out); return;
    case Action::Execute: out.push_back(single(Kind::Control, char32_t{byte})); return;
    case Action::Clear:
    case Action::Drop: sequence_ = {}; return;
    case Action::Collect: keep(sequence_.intermediates, byte, kLongestIntermediates); return;
    case Action::Parameter: keep(sequence_.parameters, byte, kLongestParameters); return;
    case Action::Hook: sequence_.final = static_cast<char>(byte); return;
    case Action::Put: keep(sequence_.data, byte, kLongestString); return;
    case Action::Dispatch: sequence_.final = static_cast<char>(byte); break;
    case Action::EndString: break;
    case Action::Cut: sequence_.cut = true; break;
  }
  sequence_.kind = grammarOf(state_).kind;
  out.push_back(std::move(sequence_));
  sequence_ = {};
}

void SequenceParser::print(unsigned char byte, std::vector<Sequence>& out) {
  if (byte < 0x80) {
    characters_.reset();
    out.push_back(single(Kind::Character, char32_t{byte}));
    return;
  }
  if (!utf8_) {
    return;
  }
  if (const std::optional<char32_t> character = characters_.take(byte).character) {
    out.push_back(single(Kind::Character, *character));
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
