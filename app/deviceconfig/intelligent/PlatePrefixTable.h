// The plate prefix table of the plate information dialog: 31 provinces,
// each with its plate character, its name and its cities by letter of an
// alphabet without I and O; the texts are UTF-8 as the program keeps them
// (some names end in a blank, kept as the devices list them).
#pragma once

namespace PlatePrefixTable {

constexpr int kRows = 31;
constexpr int kLetters = 24;

struct City {
  int letter = -1;  // position in kAlphabet
  const char* name = nullptr;
};

struct Province {
  const char* prefix;
  const char* name;
  int cityCount;
  City cities[kLetters];
};

extern const char kAlphabet[];

// Row row, or row 0 for one outside the table.
const Province& province(int row);

}  // namespace PlatePrefixTable
