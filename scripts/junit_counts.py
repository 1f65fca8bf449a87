#!/usr/bin/env python3
"""Counts the tests in ctest's JUnit files (ctest --output-junit) for
scripts/test.sh's table of legs. Prints one line "TESTS FAILED SKIPPED" (the
disabled tests among the skipped), then one line "NAME<TAB>REASON" per skipped
test, the reason as the test gave it:
  a line "skipped: REASON" (the scripts' own convention, exit code 77),
  the text of GoogleTest's GTEST_SKIP() (the line after "FILE:LINE: Skipped"),
  or else ctest's own word for it and the test's last line of output.
Usage: junit_counts.py FILE...
"""
import re
import sys
import xml.etree.ElementTree as ElementTree


def reason(case):
    out = (case.findtext("system-out") or "").splitlines()
    for line in out:
        found = re.match(r"\s*skipped: (.+)", line, re.IGNORECASE)
        if found:
            return found.group(1).strip()
    for i, line in enumerate(out):
        if line.rstrip().endswith(": Skipped"):
            text = out[i + 1].strip() if i + 1 < len(out) else ""
            return "GTEST_SKIP() without a message" if not text or text.startswith("[  SKIPPED ]") else text
    if case.get("status") == "disabled":
        return "disabled"
    skipped = case.find("skipped")
    word = skipped.get("message", "skipped") if skipped is not None else "skipped"
    last = next((line.strip() for line in reversed(out) if line.strip()), "")
    return f"{word}: {last}" if last else word


def main(files):
    tests = failed = 0
    skips = []
    for name in files:
        suite = ElementTree.parse(name).getroot()
        tests += int(suite.get("tests", 0))
        failed += int(suite.get("failures", 0))
        for case in suite.iter("testcase"):
            if case.get("status") in ("notrun", "disabled"):
                skips.append((case.get("name"), reason(case)))
    print(tests, failed, len(skips))
    for test, why in skips:
        print(f"{test}\t{why}")


if __name__ == "__main__":
    main(sys.argv[1:])
