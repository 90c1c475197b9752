// The nesting of an XML property list, measured on its text before libplist parses it.
#pragma once

#include <cstddef>
#include <string_view>

namespace cf
{

// Whether the elements of an XML text nest at most `maxDepth` deep. Comments, CDATA sections,
// processing instructions, declarations and empty elements (<true/>) do not nest; a quoted
// attribute value may hold '>'. libplist's parser recurses once per element level, so deeper
// text would exhaust the stack inside it. Text that ends inside a markup construct passes:
// it nests no deeper, and the parser refuses it.
bool xmlNestingWithin(std::string_view text, std::size_t maxDepth);

} // namespace cf
