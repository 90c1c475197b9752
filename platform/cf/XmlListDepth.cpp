#include "XmlListDepth.h"

namespace cf
{

namespace
{
constexpr std::size_t kEnd = std::string_view::npos;

// The position just after the first `closing` at or after pos, or kEnd.
std::size_t after(std::string_view text, std::size_t pos, std::string_view closing)
{
  const std::size_t found = text.find(closing, pos);
  return found == kEnd ? kEnd : found + closing.size();
}

// The position of the '>' that ends the markup starting at pos, outside quoted values and, for
// a declaration, outside its bracketed internal subset; kEnd when there is none.
std::size_t tagEnd(std::string_view text, std::size_t pos)
{
  char quote = 0;
  int brackets = 0;
  for (std::size_t i = pos; i < text.size(); ++i)
  {
    const char c = text[i];
    if (quote)
    {
      if (c == quote) quote = 0;
    }
    else if (c == '"' || c == '\'')
      quote = c;
    else if (c == '[')
      ++brackets;
    else if (c == ']' && brackets > 0)
      --brackets;
    else if (c == '>' && brackets == 0)
      return i;
  }
  return kEnd;
}
} // namespace

bool xmlNestingWithin(std::string_view text, std::size_t maxDepth)
{
  std::size_t depth = 0;
  std::size_t pos = text.find('<');
  while (pos != kEnd)
  {
    const std::string_view rest = text.substr(pos);
    std::size_t next;
    if (rest.starts_with("<!--"))
      next = after(text, pos + 4, "-->");
    else if (rest.starts_with("<![CDATA["))
      next = after(text, pos + 9, "]]>");
    else if (rest.starts_with("<?"))
      next = after(text, pos + 2, "?>");
    else
    {
      const std::size_t end = tagEnd(text, pos + 1);
      if (end == kEnd) return true;
      next = end + 1;
      if (rest.starts_with("</"))
      {
        if (depth > 0) --depth;
      }
      else if (!rest.starts_with("<!") && text[end - 1] != '/' && ++depth > maxDepth)
        return false;
    }
    if (next == kEnd) return true;
    pos = text.find('<', next);
  }
  return true;
}

} // namespace cf
