// Splitting a text into fields.
#include <string_view>

#include "runtime/text_operations.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {

// Field n of s, counted from 1; a null n means the first. The separator is a byte, and callers
// may rely on it being found inside a double-byte character too.
String of_xsubs(Self /*self*/, String s, Char c, Integer n) {
  if (n < 1) return "";
  if (rt_isnull(s) || rt_isnull(c)) return n > 1 ? "" : String(null);
  std::string_view x = (*s).bytes();
  for (Integer k = 1; k < n; k = k + 1) {
    const std::size_t separator = x.find(*c);
    if (separator == std::string_view::npos) return "";
    x.remove_prefix(separator + 1);
  }
  return Text(x.substr(0, x.find(*c)));
}

}  // namespace store::sysservices
