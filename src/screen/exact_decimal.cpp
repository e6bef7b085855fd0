// SPDX-License-Identifier: MIT
#include "screen/exact_decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace twq {

namespace {

// The bits of a float's significand, the hidden one included.
constexpr int kSignificandBits = std::numeric_limits<float>::digits;
// The smallest float (a subnormal) is two to the minus this.
constexpr std::int64_t kSmallestPower = kSignificandBits - std::numeric_limits<float>::min_exponent;

// An unsigned whole number of any size: its 32-bit limbs, lowest first,
// with no zero limb on top.
class Whole {
 public:
  explicit Whole(std::uint32_t value) {
    if (value != 0) {
      limbs_.push_back(value);
    }
  }

  // this * factor + addend, for a factor other than zero.
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32U;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
  }

  void shiftLeft(std::int64_t bits) {
    if (limbs_.empty() || bits == 0) {
      return;
    }
    const auto part = static_cast<unsigned>(bits % 32);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t out = limb >> (32U - part);
        limb = (limb << part) | carry;
        carry = out;
      }
      if (carry != 0) {
        limbs_.push_back(carry);
      }
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0U);
  }

  // this - other, where other is not the larger.
  void subtract(const Whole& other) {
    std::uint64_t borrow = 0;
    for (std::size_t index = 0; index < limbs_.size(); ++index) {
      const std::uint64_t taken = borrow + (index < other.limbs_.size() ? other.limbs_[index] : 0U);
      borrow = taken > limbs_[index] ? 1U : 0U;
      limbs_[index] = static_cast<std::uint32_t>((borrow << 32U) + limbs_[index] - taken);
    }
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  [[nodiscard]] std::int64_t bitLength() const {
    if (limbs_.empty()) {
      return 0;
    }
    return static_cast<std::int64_t>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }

  // -1, 0 or 1 as this is less than, equal to or greater than other.
  [[nodiscard]] int compare(const Whole& other) const {
    if (limbs_.size() != other.limbs_.size()) {
      return limbs_.size() < other.limbs_.size() ? -1 : 1;
    }
    for (std::size_t index = limbs_.size(); index-- > 0;) {
      if (limbs_[index] != other.limbs_[index]) {
        return limbs_[index] < other.limbs_[index] ? -1 : 1;
      }
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// digits * factor, in place, for a factor below ten.
void multiplyDigits(std::string& digits, int factor) {
  int carry = 0;
  for (auto place = digits.rbegin(); place != digits.rend(); ++place) {
    const int product = (*place - '0') * factor + carry;
    *place = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  if (carry != 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
}

}  // namespace

DecimalDigits exactDigits(float magnitude) {
  if (magnitude == 0) {
    return {};
  }
  // magnitude = significand * 2^power, with a whole significand.
  int power = 0;
  const float fraction = std::frexp(magnitude, &power);
  const auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, kSignificandBits));
  power -= kSignificandBits;
  DecimalDigits exact{std::to_string(significand), 0};
  // Each halving is a times five and one place further right.
  for (int step = 0; step < std::abs(power); ++step) {
    multiplyDigits(exact.digits, power > 0 ? 2 : 5);
  }
  if (power < 0) {
    exact.exponent = power;
  }
  return exact;
}

float nearestFloat(std::string_view digits, std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) {
    return 0;
  }
  digits.remove_prefix(first);
  // Ten to the 39 lies beyond the largest float and the halfway point past
  // it; ten to the -46 lies below half the smallest.
  const std::int64_t firstExponent = exponent + static_cast<std::int64_t>(digits.size()) - 1;
  if (firstExponent > std::numeric_limits<float>::max_exponent10) {
    return std::numeric_limits<float>::infinity();
  }
  if (firstExponent < std::numeric_limits<float>::min_exponent10 - 9) {
    return 0;
  }

  // The value is numerator / denominator.
  Whole numerator(0);
  for (const char digit : digits) {
    numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
  }
  Whole denominator(1);
  for (std::int64_t place = 0; place < std::abs(exponent); ++place) {
    (exponent > 0 ? numerator : denominator).multiplyAdd(10, 0);
  }

  // Scaled by 2^scale so that its whole part has the significand's bits:
  // first to within one bit, then exactly, and fewer bits among the
  // subnormals, whose last bit is worth 2^-kSmallestPower.
  std::int64_t scale = kSignificandBits - (numerator.bitLength() - denominator.bitLength());
  numerator.shiftLeft(std::max<std::int64_t>(scale, 0));
  denominator.shiftLeft(std::max<std::int64_t>(-scale, 0));
  Whole limit = denominator;
  limit.shiftLeft(kSignificandBits);
  if (numerator.compare(limit) >= 0) {
    denominator.shiftLeft(1);
    --scale;
  }
  if (scale > kSmallestPower) {
    denominator.shiftLeft(scale - kSmallestPower);
    scale = kSmallestPower;
  }

  // Long division, one bit of the whole part at a time; what is left of
  // the numerator is the remainder.
  std::uint32_t quotient = 0;
  for (int bit = kSignificandBits - 1; bit >= 0; --bit) {
    Whole part = denominator;
    part.shiftLeft(bit);
    if (numerator.compare(part) >= 0) {
      numerator.subtract(part);
      quotient |= 1U << static_cast<unsigned>(bit);
    }
  }
  numerator.shiftLeft(1);
  const int half = numerator.compare(denominator);
  if (half > 0 || (half == 0 && (quotient & 1U) != 0)) {
    ++quotient;
  }
  // Exact, or past the largest float and so infinity.
  return std::ldexp(static_cast<float>(quotient), static_cast<int>(-scale));
}

}  // namespace twq
