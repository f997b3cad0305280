// extended-probe arithmetic|format COUNT SEED: the results of the extended arithmetic on COUNT
// random operands, one line each, as bits and texts. Two builds with different implementations of
// the arithmetic must print the same lines for the same seed.
//
//   arithmetic: a b, then a+b a-b a*b a/b sqrt(a), each with its fault flags, then a<b a<=b a==b
//               with theirs
//   format:     a, then its text at each precision from 2 to 18
//
// NaNs print as "nan": their payloads are not part of any result the program shows.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "extended/extended.h"
#include "numtext/format.h"

namespace orvalgrid {
namespace {

// The significand of a normal value: random, or often with only its first few bits set, so that
// results are exact or fall on a tie.
std::uint64_t RandomSignificand(std::mt19937_64& random) {
  std::uint64_t significand = random() | ExtendedBits::kIntegerBit;
  if (random() % 4 == 0) significand &= ~std::uint64_t{0} << (random() % 64);
  return significand;
}

// Operands over the whole format: every exponent, zeros, infinities, quiet NaNs, denormals, the
// edges of the range, and (given a partner) values close enough to it in magnitude for
// cancellation and rounding ties.
Extended RandomOperand(std::mt19937_64& random, const Extended* partner) {
  const auto sign = static_cast<std::uint16_t>(random() & ExtendedBits::kSignBit);
  const auto withField = [&](int field) {
    return Compose({static_cast<std::uint16_t>(sign | field), RandomSignificand(random)});
  };
  switch (random() % 16) {
    case 0:
      return Compose({sign, 0});
    case 1:
      return Compose({static_cast<std::uint16_t>(sign | ExtendedBits::kExponentField),
                      ExtendedBits::kIntegerBit});
    case 2:  // a quiet NaN
      return Compose({ExtendedBits::kExponentField, 0xC000'0000'0000'0000 | (random() >> 2)});
    case 3:
      return Compose({sign, RandomSignificand(random) >> (1 + random() % 63)});
    case 4:
      return withField(ExtendedBits::kExponentField - 1 - static_cast<int>(random() % 8));
    case 5:
      return withField(1 + static_cast<int>(random() % 8));
    case 6:
    case 7:
    case 8:
      if (partner != nullptr) {
        const int field =
            Decompose(*partner).BiasedExponent() - 70 + static_cast<int>(random() % 141);
        if (field >= 1 && field < ExtendedBits::kExponentField) return withField(field);
      }
      [[fallthrough]];
    default:
      return withField(1 + static_cast<int>(random() % (ExtendedBits::kExponentField - 1)));
  }
}

// Keeps an operand or result in memory at this point, so that the arithmetic between two such
// points stays between the flag reset and the flag read around it.
template <class T>
void Pin(T& value) {
  asm volatile("" : "+m"(value));
}

void PrintBits(Extended v) {
  const ExtendedBits bits = Decompose(v);
  if (bits.IsNaN()) {
    std::fputs(" nan", stdout);
  } else {
    std::printf(" %04x%016llx", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  }
}

template <class Operation>
void PrintResult(Extended a, Extended b, Operation operation) {
  ResetFpu();
  Pin(a);
  Pin(b);
  auto result = operation(a, b);
  Pin(result);
  const std::uint16_t faults = PendingFaults();
  if constexpr (std::is_same_v<decltype(result), bool>) {
    std::printf(" %d", result);
  } else {
    PrintBits(result);
  }
  std::printf("/%x", faults);
}

void PrintArithmetic(std::mt19937_64& random) {
  const Extended a = RandomOperand(random, nullptr);
  const Extended b = RandomOperand(random, &a);
  PrintBits(a);
  PrintBits(b);
  std::fputs(" :", stdout);
  PrintResult(a, b, [](Extended x, Extended y) { return x + y; });
  PrintResult(a, b, [](Extended x, Extended y) { return x - y; });
  PrintResult(a, b, [](Extended x, Extended y) { return x * y; });
  PrintResult(a, b, [](Extended x, Extended y) { return x / y; });
  PrintResult(a, b, [](Extended x, Extended) { return Sqrt(x); });
  PrintResult(a, b, [](Extended x, Extended y) { return x < y; });
  PrintResult(a, b, [](Extended x, Extended y) { return x <= y; });
  PrintResult(a, b, [](Extended x, Extended y) { return x == y; });
  std::putchar('\n');
}

void PrintFormats(std::mt19937_64& random) {
  const Extended v = RandomOperand(random, nullptr);
  PrintBits(v);
  char text[kMaxFormatLength + 1];
  for (int precision = 2; precision <= 18; ++precision) {
    *FormatGeneralTo(text, v, precision) = '\0';
    std::printf(" %s", text);
  }
  std::putchar('\n');
}

}  // namespace
}  // namespace orvalgrid

int main(int argc, char** argv) {
  using namespace orvalgrid;
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // LF line ends, as every build writes them
#endif
  const bool arithmetic = argc == 4 && std::strcmp(argv[1], "arithmetic") == 0;
  if (argc != 4 || (!arithmetic && std::strcmp(argv[1], "format") != 0)) {
    std::fputs("Usage: extended-probe arithmetic|format COUNT SEED\n", stderr);
    return 2;
  }
  const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  for (unsigned long long i = 0; i < count; ++i) {
    if (arithmetic) {
      PrintArithmetic(random);
    } else {
      PrintFormats(random);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
