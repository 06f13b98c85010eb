#!/usr/bin/env python3
"""Checks the release zip as a player gets it: check-release.py ZIP.

Every program in it must be a Windows program of its kind (the 32-bit ones PE32 for
x86, the ones named ...64.exe PE32+ for x86-64; the game a GUI program, the tool a
console one) that imports nothing but DLLs every Windows has, carries no debug
sections (.debug_*: the release is stripped), and must carry a version resource
with the product's name, its version and a description. The zip
must hold the four programs, the players' README and the bench's problems. Prints one line per finding
and exits with 1 when there is any.
"""
import re
import struct
import sys
import zipfile

VERSION = "3.12"
PRODUCT_NAME = "Dovrel黑白棋 Dovrel Othello"
SUBSYSTEM_GUI, SUBSYSTEM_CONSOLE = 2, 3
MACHINE_I386, MACHINE_AMD64 = 0x14C, 0x8664
MAGIC_PE32, MAGIC_PE32_PLUS = 0x10B, 0x20B
# name in the zip: (machine, optional header magic, subsystem)
PROGRAMS = {
    "dovrel.exe": (MACHINE_I386, MAGIC_PE32, SUBSYSTEM_GUI),
    "dovrel64.exe": (MACHINE_AMD64, MAGIC_PE32_PLUS, SUBSYSTEM_GUI),
    "dovrel-cli.exe": (MACHINE_I386, MAGIC_PE32, SUBSYSTEM_CONSOLE),
    "dovrel-cli64.exe": (MACHINE_AMD64, MAGIC_PE32_PLUS, SUBSYSTEM_CONSOLE),
}
# The DLLs of Windows itself (msvcrt.dll among them, since Windows 2000).
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "psapi.dll",
    "shell32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "ws2_32.dll",
    "winmm.dll", "ntdll.dll", "version.dll", "shlwapi.dll", "imm32.dll", "uxtheme.dll",
}
# The problems of the tool's bench, where it looks for them from the release's folder.
BENCH_PROBLEMS = ("bench/data/fforum-20-39.obf", "bench/data/fforum-40-59.obf")
RT_VERSION = 16
DIRECTORY_IMPORT, DIRECTORY_RESOURCE = 1, 2
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


class PeImage:
    """The parts of a PE file the checks read: headers, sections, and reads at
    relative virtual addresses."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if self.magic == MAGIC_PE32 else 112)
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)]
        self.sections = []
        self.section_names = []
        table = optional + optional_size
        for i in range(sections):
            size, address, raw_size, raw_offset = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, max(size, raw_size), raw_offset))
            self.section_names.append(self.section_name(data[table + 40 * i:table + 40 * i + 8], pe))

    def section_name(self, field, pe):
        """A section's name: eight bytes, or "/N" for a longer name at offset N of
        the COFF string table, which follows the symbol table (as .debug_info's)."""
        name = field.rstrip(b"\0").decode("ascii", "replace")
        if not name.startswith("/") or not name[1:].isdigit():
            return name
        symbols, count = struct.unpack_from("<II", self.data, pe + 12)
        start = symbols + 18 * count + int(name[1:])
        if not symbols or start >= len(self.data):
            return name
        end = self.data.find(b"\0", start)
        return self.data[start:end if end >= 0 else len(self.data)].decode("ascii", "replace")

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} in no section")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def imported_dlls(self):
        rva, size = self.directory(DIRECTORY_IMPORT)
        names = []
        if not size:
            return names
        at = self.offset(rva)
        while True:
            descriptor = struct.unpack_from("<IIIII", self.data, at)
            if not any(descriptor):
                return names
            names.append(self.string(descriptor[3]))
            at += 20

    def version_resource(self):
        """The bytes of the first RT_VERSION resource, or None."""
        rva, size = self.directory(DIRECTORY_RESOURCE)
        if not size:
            return None
        base = self.offset(rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)

        for ident, target in entries(0):
            if ident != RT_VERSION or not target & 0x80000000:
                continue
            level = target & 0x7FFFFFFF
            while True:  # down the name and language levels to the first leaf
                _, target = next(entries(level))
                if not target & 0x80000000:
                    break
                level = target & 0x7FFFFFFF
            data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
            start = self.offset(data_rva)
            return self.data[start:start + data_size]
        return None


def version_strings(block):
    """The fixed file version and the string values of a VS_VERSIONINFO block."""
    key_end = 6 + len("VS_VERSION_INFO\0".encode("utf-16-le"))
    fixed = (key_end + 3) & ~3
    signature, _, file_ms, file_ls = struct.unpack_from("<IIII", block, fixed)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise ValueError("no fixed file information")
    text = block.decode("utf-16-le", "replace")
    values = dict(re.findall(r"(ProductName|ProductVersion|FileVersion|FileDescription|OriginalFilename)"
                             r"\x00+([^\x00]+)", text))
    return (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF), values


def check_program(name, data, expected):
    machine, magic, subsystem = expected
    findings = []
    try:
        image = PeImage(data)
    except (ValueError, struct.error) as error:
        return [f"{name}: not a Windows program ({error})"]
    if (image.machine, image.magic) != (machine, magic):
        findings.append(f"{name}: machine {image.machine:#x}, header {image.magic:#x}; "
                        f"wanted {machine:#x}, {magic:#x}")
    if image.subsystem != subsystem:
        findings.append(f"{name}: subsystem {image.subsystem}, wanted {subsystem}")
    debug = [section for section in image.section_names if section.startswith(".debug")]
    if debug:
        findings.append(f"{name}: not stripped, has the sections {', '.join(debug)}")
    foreign = [dll for dll in image.imported_dlls() if dll.lower() not in SYSTEM_DLLS]
    if foreign:
        findings.append(f"{name}: imports DLLs that Windows does not have: {', '.join(foreign)}")
    block = image.version_resource()
    if block is None:
        return findings + [f"{name}: no version resource"]
    try:
        fixed, values = version_strings(block)
    except (ValueError, struct.error) as error:
        return findings + [f"{name}: unreadable version resource ({error})"]
    major, minor = (int(part) for part in VERSION.split("."))
    if fixed[:2] != (major, minor):
        findings.append(f"{name}: file version {'.'.join(map(str, fixed))}, wanted {VERSION}")
    wanted = {"ProductName": PRODUCT_NAME, "ProductVersion": VERSION, "FileVersion": VERSION,
              "OriginalFilename": name}
    for key, value in wanted.items():
        if values.get(key) != value:
            findings.append(f"{name}: {key} is {values.get(key)!r}, wanted {value!r}")
    if not values.get("FileDescription"):
        findings.append(f"{name}: no FileDescription")
    return findings


def main():
    if len(sys.argv) != 2:
        print("usage: check-release.py ZIP", file=sys.stderr)
        return 2
    findings = []
    with zipfile.ZipFile(sys.argv[1]) as release:
        files = {info.filename.split("/")[-1]: info for info in release.infolist() if not info.is_dir()}
        for name, expected in PROGRAMS.items():
            if name not in files:
                findings.append(f"{name}: missing from the zip")
                continue
            findings += check_program(name, release.read(files[name]), expected)
        extra_dlls = [name for name in files if name.lower().endswith(".dll")]
        if extra_dlls:
            findings.append(f"DLLs beside the programs: {', '.join(extra_dlls)}")
        paths = {info.filename.split("/", 1)[-1] for info in release.infolist()}
        for problems in BENCH_PROBLEMS:
            if problems not in paths:
                findings.append(f"{problems}: missing from the zip (the tool's bench reads it)")
        if "README.txt" not in files:
            findings.append("README.txt: missing from the zip")
        else:
            readme = release.read(files["README.txt"]).decode("utf-8-sig")
            for program in PROGRAMS:
                if program not in readme:
                    findings.append(f"README.txt: says nothing of {program}")
    for finding in findings:
        print(f"check-release: {finding}", file=sys.stderr)
    if not findings:
        print(f"check-release: {len(PROGRAMS)} programs checked in {sys.argv[1]}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
