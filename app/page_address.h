// The page's address as its parameters: what follows ? and what follows # (which never reaches
// the server, so that long key scripts can be carried), each a list of NAME=VALUE joined by &.
#ifndef APP_PAGE_ADDRESS_H_
#define APP_PAGE_ADDRESS_H_

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct AddressParameter {
  std::string name;
  std::string value;
  bool has_value = false;  // NAME=VALUE, or NAME=, rather than NAME alone
  friend bool operator==(const AddressParameter&, const AddressParameter&) = default;
};

// The parameters of the query, then those of the fragment, in their order; empty ones (&&, a
// trailing &) left out. Percent escapes are decoded byte for byte and nothing else is: a + is a
// plus sign, as the options write it (a space is %20). Throws app::BadOption on an escape that is
// not % and two hex digits, and on a control character (a byte below 20 hex, or 7F) in a name or
// a value, shown escaped.
std::vector<AddressParameter> address_parameters(std::string_view query, std::string_view fragment);

}  // namespace app

#endif  // APP_PAGE_ADDRESS_H_
