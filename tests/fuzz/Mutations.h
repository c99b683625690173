#pragma once

// How the fuzzing pass makes new inputs out of the corpus: byte flips, truncations and
// insertions, and, for the XML formats, changes a reader must survive (values "nan", "1e39",
// "-1", huge strings, deep nesting, duplicated or missing elements, base64 bodies whose count
// is wrong).

#include <cstdint>
#include <random>
#include <vector>

namespace voskar::fuzz
{

using Bytes = std::vector<uint8_t>;

// A mutated copy of input; other is a second corpus entry to splice from.
Bytes mutate(const Bytes& input, const Bytes& other, bool xml, std::mt19937_64& random);

} // namespace voskar::fuzz
