#!/usr/bin/env python3
"""Checks that only the chosen copies of the hot code use the newer instructions:
check-copies.py OBJDUMP PROGRAM...

The fast engine's hot code is compiled once for every x86 processor and again with
the population count (namespace popcount) and with AVX2 and BMI (namespace avx2);
the processor picks one copy at start. An inline function that a copy shares with
the rest of the program without being inlined is compiled in each copy, and the
linker keeps one of them: if it keeps the newer copy's, a processor without those
instructions runs it and stops. So no function outside those namespaces may hold a
population count, a VEX-encoded instruction or a BMI one. (GCC's trailing-zero count
is `rep bsf`, which older processors run as `bsf`: it is not counted.)
Prints each such function and exits with 1 when there is any.
"""
import re
import subprocess
import sys

COPY_NAMESPACES = ("avx2::", "popcount::")
NEWER = re.compile(
    r"(v[a-z0-9]+|andn|blsr|blsi|blsmsk|lzcnt|pext|pdep|shlx|shrx|sarx|rorx|bzhi|popcnt)")
FUNCTION = re.compile(r"^[0-9a-f]+ <(.*)>:$")


def functions_with_newer_instructions(objdump, program):
    listing = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", program],
                             capture_output=True, text=True, check=True).stdout
    found = {}
    function = None
    for line in listing.splitlines():
        start = FUNCTION.match(line)
        if start:
            function = start.group(1)
            continue
        fields = line.split("\t")
        if function is None or len(fields) < 2:
            continue
        instruction = fields[-1].strip().split(" ")[0]
        if NEWER.fullmatch(instruction) or "ymm" in fields[-1]:
            if not any(name in function for name in COPY_NAMESPACES):
                found.setdefault(function, set()).add(instruction)
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[1])
        return 2
    objdump, programs = sys.argv[1], sys.argv[2:]
    faults = 0
    for program in programs:
        for function, instructions in sorted(
                functions_with_newer_instructions(objdump, program).items()):
            print(f"{program}: {function} uses {', '.join(sorted(instructions))}"
                  " outside the copies chosen by the processor")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
