// The address's query and fragment as parameters: splitting, percent escapes, + kept, refusals.
#include "app/page_address.h"

#include <gtest/gtest.h>

#include "app/option_values.h"

namespace app {
namespace {

using Parameters = std::vector<AddressParameter>;

// Checks address_parameters through two tables, one of accepted addresses with the whole list they
// give, one of refused queries with the exact error text. Each case runs under a trace of its own
// address, and the expectations do not stop the loop, so one wrong case leaves the others still
// tried.
TEST(PageAddressTest, TheQueryThenTheFragmentAsParameters) {
  // Among the cases, "trace=&&speed=1&" must give two parameters, as the gap and the trailing &
  // hold none, and "keys=a=b" must keep its second = in the value.
  const struct {
    const char* query;
    const char* fragment;
    Parameters parameters;
  } cases[] = {
      {"", "", {}},
      {"clock=12:00:00.00+1", "", {{"clock", "12:00:00.00+1", true}}},
      {"keys=20{Enter}{wait%203}{Ctrl+C}", "", {{"keys", "20{Enter}{wait 3}{Ctrl+C}", true}}},
      {"speed=max&trace", "", {{"speed", "max", true}, {"trace", "", false}}},
      {"trace=&&speed=1&", "", {{"trace", "", true}, {"speed", "1", true}}},
      {"", "keys=a%26b%3Dc%25", {{"keys", "a&b=c%", true}}},
      {"speed=1", "keys=x", {{"speed", "1", true}, {"keys", "x", true}}},
      {"sp%65ed=%6D%61%78", "", {{"speed", "max", true}}},
      {"keys=%C3%A9%e2%82%ac", "", {{"keys", "\xC3\xA9\xE2\x82\xAC", true}}},
      {"keys=a=b", "", {{"keys", "a=b", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query) + "#" + c.fragment);
    // The comparison covers has_value too, which is what tells "trace" from "trace=", both with an
    // empty value.
    EXPECT_EQ(address_parameters(c.query, c.fragment), c.parameters);
  }
}

// An escape error quotes the part as it was written, since it could not be decoded; a control
// character error quotes the decoded text, so %0D is shown as \x0D. Names are held to the same
// rules as values.
TEST(PageAddressTest, BadEscapesAndControlCharactersAreRefused) {
  const struct {
    const char* query;
    const char* error;
  } cases[] = {
      {"keys=%", "bad percent escape in \"keys=%\": expected % and two hex digits"},
      {"keys=a%2", "bad percent escape in \"keys=a%2\": expected % and two hex digits"},
      {"keys=%G1", "bad percent escape in \"keys=%G1\": expected % and two hex digits"},
      {"ke%y=1", "bad percent escape in \"ke%y=1\": expected % and two hex digits"},
      {"keys=a%00b", "a control character in \"keys=a\\x00b\""},
      {"keys=%0D%0A", "a control character in \"keys=\\x0D\\x0A\""},
      {"keys=%1B[2J", "a control character in \"keys=\\x1B[2J\""},
      {"keys=%7F", "a control character in \"keys=\\x7F\""},
      {"sp%09eed=1", "a control character in \"sp\\x09eed=1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    try {
      address_parameters(c.query, "");
      ADD_FAILURE() << "accepted";
    } catch (const BadOption& bad) {
      EXPECT_EQ(bad.message, c.error);
    }
  }
}

}  // namespace
}  // namespace app
