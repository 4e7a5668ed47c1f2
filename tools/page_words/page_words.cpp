// Writes the web page's own words in every language of the table as a script the page loads
// before its own: window.vornWordTable = {languages: [{code, name}], fallback, words: {code:
// {name: text, group: {name: text}}}}, a dotted name ("actions.left") in its group.
// Usage: page_words OUT.js
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "machine/replace_file.h"
#include "texts/language_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_words OUT.js\n");
        return 2;
    }
    nlohmann::ordered_json languages_json = nlohmann::ordered_json::array();
    nlohmann::ordered_json words = nlohmann::ordered_json::object();
    for (const LanguageRecord* record : languages()) {
        languages_json.push_back({{"code", record->code}, {"name", record->name}});
        nlohmann::ordered_json own = nlohmann::ordered_json::object();
        for (const PageWord& word : record->page) {
            const std::string id = word.id;
            const size_t dot = id.find('.');
            if (dot == std::string::npos)
                own[id] = word.text;
            else
                own[id.substr(0, dot)][id.substr(dot + 1)] = word.text;
        }
        words[record->code] = own;
    }
    const nlohmann::ordered_json all = {{"languages", languages_json},
                                        {"fallback", language_record(FALLBACK_LANGUAGE).code},
                                        {"words", words}};
    const std::string text =
        "// Made by tools/page_words from src/texts/languages: do not edit.\n"
        "'use strict';\nwindow.vornWordTable = " +
        all.dump(1) + ";\n";
    std::string error;
    if (!replace_file(argv[1], text, error)) {
        std::fprintf(stderr, "page_words: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
