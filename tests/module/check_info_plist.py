#!/usr/bin/env python3
"""The bundle description a Mac reads before it loads the module: Info.plist
must parse as a property list with the bundle's keys, and PkgInfo must name a
bundle. The build passes what it knows: the project's version, the module's
file name on macOS and the bundle identifier.
Usage: check_info_plist.py CONTENTS_DIR VERSION EXECUTABLE IDENTIFIER"""
import pathlib
import plistlib
import sys

if len(sys.argv) != 5:
    sys.exit(__doc__)
contents = pathlib.Path(sys.argv[1])
version, executable, identifier = sys.argv[2:5]
with open(contents / "Info.plist", "rb") as f:
    info = plistlib.load(f, fmt=plistlib.FMT_XML)

expected = {
    "CFBundlePackageType": "BNDL",
    "CFBundleExecutable": executable,
    "CFBundleIdentifier": identifier,
    "CFBundleVersion": version,
    "CFBundleShortVersionString": version,
}
faults = [f"{key} is {info.get(key)!r}, not {value!r}" for key, value in expected.items() if info.get(key) != value]
if not str(info.get("CFBundleIdentifier", "")).startswith("com.halvane."):
    faults.append(f"CFBundleIdentifier {info.get('CFBundleIdentifier')!r} is not under com.halvane")
pkginfo = (contents / "PkgInfo").read_bytes()
if pkginfo != b"BNDL????":
    faults.append(f"PkgInfo holds {pkginfo!r}")
for fault in faults:
    print(fault)
if not faults:
    print(f"Info.plist: {info['CFBundleIdentifier']} {info['CFBundleVersion']}; PkgInfo: BNDL????")
sys.exit(1 if faults else 0)
