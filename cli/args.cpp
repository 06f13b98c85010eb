/*
 * Walks a verb's arguments once against its option table, storing option values through the
 * table's pointers and collecting the rest as positionals, which can then be joined and parsed as
 * a position. A refusal puts one line on toolErr, through refuseInput for bad values or files and
 * through refuseUsage for a misused command line. The parse functions report it as
 * ARGUMENTS_REFUSED, the file and centre checks as 0, so a caller needs no message of its own.
 * Options stored before a refusal keep their new values.
 */
#include "cli/args.h"

#include <ctype.h>
#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "cli/command.h"

static void printMessageStart() { fputs("dovrel-cli: ", toolErr); }

int refuseInput(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printMessageStart();
    vfprintf(toolErr, format, args);
    fputc('\n', toolErr);
    va_end(args);
    return EXIT_BAD_INPUT;
}

int refuseUsage(const char* verb, const char* format, ...) {
    va_list args;
    va_start(args, format);
    printMessageStart();
    vfprintf(toolErr, format, args);
    fprintf(toolErr, " (see dovrel-cli %s%s--help)\n", verb, verb[0] ? " " : "");
    va_end(args);
    return EXIT_BAD_INPUT;
}

ShownText shown(const char* text) {
    ShownText result;
    printableText(text, result.text);
    return result;
}

static int isHelpOption(const char* arg) { return !strcmp(arg, "-h") || !strcmp(arg, "--help"); }

// An option is "--" and lower-case words joined by '-'. A position may begin with "--"
// too, but holds no letter other than x and o.
static int isOption(const char* arg) {
    if (arg[0] != '-' || arg[1] != '-' || !islower((unsigned char)arg[2])) return 0;
    int otherLetter = 0;
    for (const char* p = arg + 2; *p; p++) {
        if (!islower((unsigned char)*p) && *p != '-') return 0;
        // Any letter but x and o makes it an option: "--depth" gives 1 at the d, while "--xo--"
        // stays 0 and can be read as a position.
        otherLetter |= *p != '-' && *p != 'x' && *p != 'o';
    }
    return otherLetter;
}

static const OptionSpec* findOption(const VerbSpec& verb, const char* arg) {
    for (int i = 0; i < verb.optionCount; i++)
        if (!strcmp(verb.options[i].name, arg)) return &verb.options[i];
    return 0;
}

// The one rule for numbers in options: decimal digits alone, no sign and no spaces.
static int isDecimalDigits(const char* text) {
    if (!*text) return 0;
    for (; *text; text++)
        if (*text < '0' || *text > '9') return 0;
    return 1;
}

static int readNumber(const OptionSpec& option, const char* value) {
    // -1 marks text that is not all digits; it is refused as long as lo is 0 or more. A number too
    // large for strtol comes back as LONG_MAX, which fails the check against any smaller hi.
    long parsed = isDecimalDigits(value) ? strtol(value, 0, 10) : -1;
    if (parsed < option.lo || parsed > option.hi) {
        refuseInput("%s: expected a whole number from %d to %d, got '%s'", option.name, option.lo,
                    option.hi, shown(value).text);
        return 0;
    }
    *option.number = (int)parsed;
    return 1;
}

// Stores the option at argv[*i] and its value, if it takes one; advances *i past it.
static int readOption(const VerbSpec& verb, const OptionSpec& option, int argc, char** argv,
                      int* i) {
    if (option.kind == FLAG_OPTION) {
        *option.number = 1;
        return 1;
    }
    // The next argument is taken as the value whatever it looks like, so a text option followed by
    // "--depth" stores "--depth".
    if (*i + 1 >= argc) {
        refuseUsage(verb.name, "%s: missing value", option.name);
        return 0;
    }
    *i += 1;
    if (option.kind == TEXT_OPTION) {
        *option.text = argv[*i];
        return 1;
    }
    return readNumber(option, argv[*i]);
}

static int wantsHelp(int argc, char** argv) {
    for (int i = 0; i < argc; i++)
        if (isHelpOption(argv[i])) return 1;
    return 0;
}

ParseOutcome parseVerbArguments(const VerbSpec& verb, int argc, char** argv,
                                Positionals* positionals) {
    // Help is looked for before anything is stored, so on HELP_ASKED neither the options nor the
    // positionals have been written.
    if (wantsHelp(argc, argv)) return HELP_ASKED;
    positionals->count = 0;
    int given[MAX_VERB_OPTIONS] = {};
    for (int i = 0; i < argc; i++) {
        const OptionSpec* option = findOption(verb, argv[i]);
        if (option) {
            // readOption moves i onto the value and the loop then steps past it: in "--depth 5 x"
            // i goes 0, 1, then 2. A repeated option overwrites its earlier value.
            if (!readOption(verb, *option, argc, argv, &i)) return ARGUMENTS_REFUSED;
            // The pointer difference is the row's index in the table, the same index that the
            // check for required options uses.
            given[option - verb.options] = 1;
        } else if (isOption(argv[i])) {
            refuseUsage(verb.name, "unknown option '%s'", shown(argv[i]).text);
            return ARGUMENTS_REFUSED;
        } else if (positionals->count == verb.maxPositionals) {
            refuseUsage(verb.name, "unexpected argument '%s'", shown(argv[i]).text);
            return ARGUMENTS_REFUSED;
        } else {
            positionals->values[positionals->count++] = argv[i];
        }
    }
    for (int k = 0; k < verb.optionCount; k++) {
        const OptionSpec& option = verb.options[k];
        if (option.required && !given[k]) {
            refuseUsage(verb.name, "missing %s %s", option.name,
                        option.valueName ? option.valueName : "");
            return ARGUMENTS_REFUSED;
        }
    }
    return ARGUMENTS_READ;
}

ParseOutcome parsePositionVerb(const VerbSpec& verb, int argc, char** argv, Position* position) {
    Positionals positionals;
    ParseOutcome outcome = parseVerbArguments(verb, argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ) return outcome;
    return readPositionArguments(verb, positionals, position);
}

ParseOutcome readPositionArguments(const VerbSpec& verb, const Positionals& positionals,
                                   Position* position) {
    if (positionals.count == 0) {
        refuseUsage(verb.name, "missing POSITION");
        return ARGUMENTS_REFUSED;
    }
    std::string text = positionals.values[0];
    // Squares and side given apart are joined by one space, so both spellings go through the same
    // parser.
    if (positionals.count == 2) text = text + " " + positionals.values[1];
    char error[ERROR_TEXT_SIZE];
    if (parsePosition(text.c_str(), position, error)) return ARGUMENTS_READ;
    refuseInput("%s", error);
    return ARGUMENTS_REFUSED;
}

int requireCentreDiscs(const Position& position) {
    if (centreHoldsDiscs(position)) return 1;
    refuseInput("position: the centre squares d4, e4, d5 and e5 must hold discs");
    return 0;
}

FILE* openInputFile(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0) {
        refuseInput("%s: %s", shown(path).text, strerror(errno));
        return 0;
    }
    // The type is checked before opening because fopen on a named pipe would wait for a writer.
    FILE* file = S_ISREG(status.st_mode) ? fopen(path, "r") : 0;
    if (!file) refuseInput("%s: not a regular file that can be read", shown(path).text);
    return file;
}

int readInputFile(const char* path, const char* what, long long limit, std::string* text) {
    FILE* file = openInputFile(path);
    if (!file) return 0;
    text->clear();
    char chunk[1 << 16];
    size_t got;
    // Reading stops once the text exceeds the limit, so an oversized file costs at most one chunk
    // more: with a limit of 100000, reads of 65536 reach 131072 and end. A file of exactly limit
    // bytes gets one more read, which returns 0, and is accepted.
    while ((long long)text->size() <= limit && (got = fread(chunk, 1, sizeof chunk, file)) > 0)
        text->append(chunk, got);
    fclose(file);
    if ((long long)text->size() <= limit) return 1;
    refuseInput("%s: larger than %lld bytes, the most %s may hold", shown(path).text, limit, what);
    return 0;
}

void printSquareLine(const char* key, int square) {
    char name[3];
    fprintf(toolOut, "%s: %s\n", key, squareName(square, name));
}
