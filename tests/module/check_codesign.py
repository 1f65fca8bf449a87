#!/usr/bin/env python3
"""The ad-hoc code signature of one slice of a Mach-O file, checked page by page.

Reads the slice (from a universal file's fat header, or the file itself if it
is thin), its LC_CODE_SIGNATURE, the SuperBlob there and its CodeDirectory,
then hashes every page of the slice's bytes below codeLimit with SHA-256 and
compares each with its stored slot. Prints the directory's facts and flags
(adhoc, linker-signed); exits 1 on any mismatch or malformed signature.

    check_codesign.py [--arch ARCH] MODULE
    check_codesign.py [--arch ARCH] --plant COPY MODULE

--plant writes COPY, the MODULE with one byte of the slice's code (the middle
of __TEXT,__text) flipped, and prints the number of the page it lies in: the
check of COPY must then fail on that page.
"""
import argparse
import hashlib
import struct
import sys

FAT_MAGIC = 0xCAFEBABE
FAT_MAGIC_64 = 0xCAFEBABF
MH_MAGIC_64 = 0xFEEDFACF
LC_SEGMENT_64 = 0x19
LC_CODE_SIGNATURE = 0x1D
SUPERBLOB = 0xFADE0CC0
CODEDIRECTORY = 0xFADE0C02
CSSLOT_CODEDIRECTORY = 0
HASH_SHA256 = 2
CS_ADHOC = 0x2
CS_LINKER_SIGNED = 0x20000
CPU_TYPES = {"x86_64": 0x01000007, "arm64": 0x0100000C}


class Malformed(Exception):
    pass


def slice_range(data, arch):
    """(offset, size) of the slice for arch in data."""
    (magic,) = struct.unpack_from(">I", data, 0)
    if magic in (FAT_MAGIC, FAT_MAGIC_64):
        (count,) = struct.unpack_from(">I", data, 4)
        entry, size = (">iiQQII", 32) if magic == FAT_MAGIC_64 else (">iiIII", 20)
        for index in range(count):
            cputype, _, offset, length = struct.unpack_from(entry, data, 8 + index * size)[:4]
            if cputype == CPU_TYPES[arch]:
                return offset, length
        raise Malformed(f"no {arch} slice")
    (cputype,) = struct.unpack_from("<i", data, 4)
    if cputype != CPU_TYPES[arch]:
        raise Malformed(f"a thin file, not {arch}")
    return 0, len(data)


def load_commands(mach):
    """(cmd, offset) of each load command of a 64-bit little-endian Mach-O."""
    magic, _, _, _, ncmds = struct.unpack_from("<IiiII", mach, 0)
    if magic != MH_MAGIC_64:
        raise Malformed(f"magic {magic:#x}, not a 64-bit Mach-O")
    offset = 32
    for _ in range(ncmds):
        cmd, size = struct.unpack_from("<II", mach, offset)
        yield cmd, offset
        offset += size


def text_section(mach):
    """(offset, size) in the slice of __TEXT,__text."""
    for cmd, at in load_commands(mach):
        if cmd != LC_SEGMENT_64:
            continue
        nsects = struct.unpack_from("<I", mach, at + 64)[0]
        for index in range(nsects):
            section = at + 72 + index * 80
            name, segment = struct.unpack_from("<16s16s", mach, section)
            if name.rstrip(b"\0") == b"__text" and segment.rstrip(b"\0") == b"__TEXT":
                _, size, offset = struct.unpack_from("<QQI", mach, section + 32)
                return offset, size
    raise Malformed("no __TEXT,__text section")


def code_directory(mach):
    """The CodeDirectory's fields and the signature's offset in the slice."""
    signature = [at for cmd, at in load_commands(mach) if cmd == LC_CODE_SIGNATURE]
    if not signature:
        raise Malformed("no LC_CODE_SIGNATURE: the slice is unsigned")
    dataoff, datasize = struct.unpack_from("<II", mach, signature[0] + 8)
    if dataoff + datasize > len(mach):
        raise Malformed("the signature runs past the end of the slice")
    magic, _, count = struct.unpack_from(">III", mach, dataoff)
    if magic != SUPERBLOB:
        raise Malformed(f"SuperBlob magic {magic:#x}, not {SUPERBLOB:#x}")
    for index in range(count):
        kind, offset = struct.unpack_from(">II", mach, dataoff + 12 + index * 8)
        if kind == CSSLOT_CODEDIRECTORY:
            at = dataoff + offset
            break
    else:
        raise Malformed("no CodeDirectory in the SuperBlob")
    fields = struct.unpack_from(">IIIIIIIIIBBBB", mach, at)
    names = ("magic length version flags hashOffset identOffset nSpecialSlots "
             "nCodeSlots codeLimit hashSize hashType platform pageSize").split()
    directory = dict(zip(names, fields))
    if directory["magic"] != CODEDIRECTORY:
        raise Malformed(f"CodeDirectory magic {directory['magic']:#x}, not {CODEDIRECTORY:#x}")
    directory["at"] = at
    directory["dataoff"] = dataoff
    identifier = mach[at + directory["identOffset"]:].split(b"\0", 1)[0]
    directory["identifier"] = identifier.decode(errors="replace")
    return directory


def check(mach):
    """The faults found in the slice's signature (none: a valid one)."""
    cd = code_directory(mach)
    faults = []
    if cd["hashType"] != HASH_SHA256 or cd["hashSize"] != 32:
        faults.append(f"hashType {cd['hashType']} size {cd['hashSize']}, not SHA-256 (2, 32)")
        return cd, faults
    if cd["pageSize"] not in (12, 14):
        faults.append(f"page size 2^{cd['pageSize']}, not 2^12 or 2^14")
        return cd, faults
    page = 1 << cd["pageSize"]
    limit = cd["codeLimit"]
    if limit != cd["dataoff"]:
        faults.append(f"codeLimit {limit} is not the signature's offset {cd['dataoff']}")
    if cd["nCodeSlots"] != (limit + page - 1) // page:
        faults.append(f"{cd['nCodeSlots']} code slots for {limit} bytes in pages of {page}")
    for index in range(min(cd["nCodeSlots"], (limit + page - 1) // page)):
        stored = mach[cd["at"] + cd["hashOffset"] + 32 * index:][:32]
        actual = hashlib.sha256(mach[index * page:min((index + 1) * page, limit)]).digest()
        if stored != actual:
            faults.append(f"page {index}: hash {actual.hex()[:16]}..., stored {stored.hex()[:16]}...")
    return cd, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--arch", default="arm64", choices=sorted(CPU_TYPES))
    parser.add_argument("--plant", metavar="COPY")
    parser.add_argument("module")
    args = parser.parse_args()
    with open(args.module, "rb") as file:
        data = bytearray(file.read())
    try:
        start, size = slice_range(data, args.arch)
        mach = data[start:start + size]
        if args.plant:
            offset, length = text_section(mach)
            where = offset + length // 2
            data[start + where] ^= 0xFF
            with open(args.plant, "wb") as file:
                file.write(data)
            print(where >> code_directory(mach)["pageSize"])
            return 0
        cd, faults = check(mach)
    except (Malformed, struct.error) as error:
        print(f"FAIL: {args.module} ({args.arch}): {error}")
        return 1
    flags = [name for bit, name in ((CS_ADHOC, "adhoc"), (CS_LINKER_SIGNED, "linker-signed"))
             if cd["flags"] & bit]
    print(f"{args.arch}: CodeDirectory {cd['version']:#x} \"{cd['identifier']}\", flags {cd['flags']:#x} "
          f"({', '.join(flags) or 'neither adhoc nor linker-signed'}), SHA-256, pages of "
          f"{1 << cd['pageSize']}, codeLimit {cd['codeLimit']}, {cd['nCodeSlots']} code slots")
    if not cd["flags"] & CS_ADHOC:
        faults.append("not an ad-hoc signature (no flag 0x2)")
    for fault in faults:
        print(f"FAIL: {fault}")
    if faults:
        return 1
    print(f"ok: every page hash of the {args.arch} slice matches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
