// libFuzzer target: dovrel-cli's command lines run in-process, with the work each may
// ask for kept small. An input is the arguments separated by NUL bytes, the verb first;
// what follows the first empty argument is, for play and nboard, their standard input,
// and for analyze and solve the bytes of a file that the argument "@file" names (games,
// OBF lines: NUL bytes, line ends and byte-order marks of every kind among them).
//
// Beyond the sanitizers, each run is checked for what the tool promises: exit status 0,
// 1 or 2; a refusal (2) is exactly one line "dovrel-cli: ..." on the error stream and
// nothing else is written there otherwise; no control byte other than the newline
// reaches either stream. Where search, move and solve answer, the same command with
// --reference gives the same answer.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/tool.h"
#include "tests/tool_output.h"

namespace {

// Small enough that one run takes milliseconds; two threads, so that the fast engine's
// threaded code runs too.
const ToolLimits FUZZ_LIMITS = {3, 2, 12, 12, 2, 0};

struct Run {
    int status;
    std::string out;
    std::string err;
};

std::string readStream(FILE* stream, char** buffer, size_t* size) {
    fclose(stream);
    std::string text(*buffer, *size);
    free(*buffer);
    return text;
}

Run runInProcess(std::vector<std::string> arguments, const std::string& input) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(0);
    char *outBuffer = 0, *errBuffer = 0;
    size_t outSize = 0, errSize = 0;
    toolOut = open_memstream(&outBuffer, &outSize);
    toolErr = open_memstream(&errBuffer, &errSize);
    std::string inputCopy = input.empty() ? std::string(1, '\n') : input;
    toolIn = fmemopen(&inputCopy[0], inputCopy.size(), "r");
    if (!toolOut || !toolErr || !toolIn) abort();
    Run run;
    run.status = runTool((int)arguments.size(), argv.data());
    fclose(toolIn);
    run.out = readStream(toolOut, &outBuffer, &outSize);
    run.err = readStream(toolErr, &errBuffer, &errSize);
    toolIn = stdin;
    toolOut = stdout;
    toolErr = stderr;
    return run;
}

[[noreturn]] void fail(const char* what, const std::vector<std::string>& arguments,
                       const Run& run) {
    fprintf(stderr, "tool fuzz: %s\nstatus %d\n", what, run.status);
    for (const std::string& argument : arguments)
        fprintf(stderr, "argument (%zu bytes): %s\n", argument.size(), argument.c_str());
    fprintf(stderr, "out:\n%s\nerr:\n%s\n", run.out.c_str(), run.err.c_str());
    abort();
}

int hasControlBytes(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return 1;
    return 0;
}

void checkRun(const std::vector<std::string>& arguments, const Run& run) {
    if (run.status < 0 || run.status > 2) fail("exit status out of 0..2", arguments, run);
    if (hasControlBytes(run.out) || hasControlBytes(run.err))
        fail("a control byte reached the output", arguments, run);
    if (run.status != 2) {
        if (!run.err.empty()) fail("error text without a refusal", arguments, run);
        return;
    }
    if (run.err.rfind("dovrel-cli: ", 0) != 0) fail("refusal without the prefix", arguments, run);
    if (run.err.find('\n') != run.err.size() - 1) fail("refusal not one line", arguments, run);
}

int comparesEngines(const std::vector<std::string>& arguments, const Run& run) {
    if (run.status != 0) return 0;
    const std::string& verb = arguments[0];
    if (verb != "search" && verb != "move" && verb != "solve") return 0;
    // solve --obf has the fast solver alone, and the analyst has no reference.
    for (const std::string& argument : arguments)
        if (argument == "--reference" || argument == "--obf" || argument == "--analyst") return 0;
    // A drawn early move reads the clock, which may have moved between the runs.
    return run.out.find("\ndepth: 0\n") == std::string::npos;
}

int takesInput(const std::string& verb) {
    return verb == "play" || verb == "nboard" || verb == "analyze" || verb == "solve";
}

// The file of this process that "@file" names, holding the bytes.
std::string writeInputFile(const std::string& bytes) {
    std::string path = "/tmp/dovrel-fuzz-" + std::to_string((long)getpid()) + ".input";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) abort();
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    toolLimits = FUZZ_LIMITS;
    std::vector<std::string> arguments(1);
    std::string input;
    int inInput = 0;
    for (size_t i = 0; i < size; i++) {
        char c = (char)data[i];
        if (inInput) {
            input += c;
        } else if (c != 0) {
            arguments.back() += c;
        } else if (arguments.back().empty() && arguments.size() > 1 && takesInput(arguments[0])) {
            arguments.pop_back();
            inInput = 1;
        } else {
            arguments.emplace_back();
        }
    }
    if (arguments[0] == "analyze" || arguments[0] == "solve") {
        std::string path = writeInputFile(input);
        for (std::string& argument : arguments)
            if (argument == "@file") argument = path;
        input.clear();
    }
    Run run = runInProcess(arguments, input);
    checkRun(arguments, run);
    if (comparesEngines(arguments, run)) {
        std::vector<std::string> withReference = arguments;
        withReference.push_back("--reference");
        Run reference = runInProcess(withReference, input);
        checkRun(withReference, reference);
        // A board with an empty centre square is the fast engine's alone.
        if (reference.status == 2 && reference.err.find("centre squares") != std::string::npos)
            return 0;
        if (reference.status != 0 || withoutCosts(reference.out) != withoutCosts(run.out))
            fail("the reference engine answers otherwise", withReference, reference);
    }
    return 0;
}
