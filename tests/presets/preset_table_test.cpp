// The factory presets' table as quorvel-presets reads it: the values of a
// good table, and the line and the reason of each fault.
#include <gtest/gtest.h>

#include "preset_table.h"

namespace {

// The text mixes comments, an empty line, a CRLF heading and cells with and without padding. The
// exact matches below hold only if comments and blank lines are skipped and each cell is trimmed.
TEST(PresetTable, ReadsNamesAndPlainValuesInTheHeadingsOrder) {
  std::string why;
  const PresetTable table = readPresetTable(
      "# a comment\n"
      "\n"
      "name          | Cutoff | Input coefficient\r\n"
      "  Warm Lowpass |  632.5 | -0.25  \n"
      "   # indented comment\n"
      "Bright|20000|1\n",
      why);
  EXPECT_EQ(why, "");
  EXPECT_EQ(table.titles, (std::vector<std::string>{"Cutoff", "Input coefficient"}));
  // Stops the test on a wrong row count, since the lines below index rows[0] and rows[1].
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].name, "Warm Lowpass");
  EXPECT_EQ(table.rows[0].values, (std::vector<double>{632.5, -0.25}));
  EXPECT_EQ(table.rows[1].name, "Bright");
  EXPECT_EQ(table.rows[1].values, (std::vector<double>{20000, 1}));
}

struct Fault {
  const char* name;
  const char* text;
  const char* why;
};
// googletest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

const Fault faults[] = {
    {"Empty", "", "no preset"},
    {"OnlyTheHeading", "name | Cutoff\n", "no preset"},
    {"NoHeading", "Dark | 500\n", "line 1: the heading is \"name | TITLE | ...\""},
    {"HeadingWithoutTitles", "name\nDark\n", "line 1: the heading is \"name | TITLE | ...\""},
    {"CellMissing", "name | Cutoff | Input coefficient\nDark | 500\n", "line 2: 2 cells where the heading has 3"},
    {"CellTooMany", "name | Cutoff\n# x\nDark | 500 | 1\n", "line 3: 3 cells where the heading has 2"},
    {"NotANumber", "name | Cutoff\nDark | fast\n", "line 2: \"fast\" is not a number"},
    {"NumberWithUnits", "name | Cutoff\nDark | 500 Hz\n", "line 2: \"500 Hz\" is not a number"},
    {"EmptyValue", "name | Cutoff\nDark | \n", "line 2: \"\" is not a number"},
    {"Infinite", "name | Cutoff\nDark | inf\n", "line 2: \"inf\" is not a number"},
    {"EmptyName", "name | Cutoff\n | 500\n", "line 2: \"\" cannot be a file name"},
    {"NameWithASlash", "name | Cutoff\nLow/High | 500\n", "line 2: \"Low/High\" cannot be a file name"},
    {"NameWithAColon", "name | Cutoff\nNote: dark | 500\n", "line 2: \"Note: dark\" cannot be a file name"},
    {"HiddenName", "name | Cutoff\n.Dark | 500\n", "line 2: \".Dark\" cannot be a file name"},
    {"NameTwice", "name | Cutoff\nDark | 500\nDark | 600\n", "line 3: \"Dark\" comes twice"},
};

class PresetTableFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PresetTableFault, NamesTheLineAndWhy) {
  std::string why;
  const PresetTable table = readPresetTable(GetParam().text, why);
  EXPECT_EQ(why, GetParam().why);
  EXPECT_TRUE(table.rows.empty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PresetTableFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
