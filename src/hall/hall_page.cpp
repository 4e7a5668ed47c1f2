/*
 * Builds the hall page as one string of plain HTML, with a table for each board and a row for each
 * run, in the order the caller gives them. Names, titles and dates pass through html_escape before
 * they join the markup; numbers go in as they are.
 */
#include "hall/hall_page.h"

namespace {
std::string row(const StoredRun& r) {
    const std::string watch = "/?replay=" + std::to_string(r.id);
    const RunFacts& f = r.facts;
    // The eight cells must keep the order and number of the headings in hall_page; the colspan of
    // its empty row counts on them too.
    return "<tr><td>" + std::to_string(r.place) + "</td><td><a href=\"" + watch + "\">" +
           html_escape(f.name.empty() ? "(blank)" : f.name) + "</a></td><td>" +
           std::to_string(f.score) + "</td><td>" + std::to_string(f.level) + "</td><td>" +
           std::to_string(f.max_chain) + "</td><td>" + std::to_string(f.blocks_cleared) +
           "</td><td>" + std::to_string(f.seed) + "</td><td>" +
           html_escape(date_time_text(f.entered_at)) + "</td></tr>\n";
}
}  // namespace

std::string html_escape(const std::string& text) {
    std::string out;
    // One pass over the input, so the ampersands it writes aren't escaped again: "<b>" becomes
    // "&lt;b&gt;". Both kinds of quotes are replaced, so the result also fits inside a quoted
    // attribute. The bytes of UTF-8 letters beyond ASCII match no case and pass unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string hall_page(const std::vector<BoardView>& boards) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>vorn hall of fame</title><style>body{font-family:sans-serif;background:#000;"
        "color:#eee}a{color:#6cf}table{border-collapse:collapse;margin-bottom:2em}"
        "td,th{padding:2px 10px;text-align:right}</style></head><body>\n"
        "<h1>vorn hall of fame</h1>\n<p>Every run here was played again by the server from its "
        "keys. Click a name to watch it.</p>\n";
    for (const BoardView& b : boards) {
        page += "<h2>" + html_escape(b.title) +
                "</h2>\n<table><tr><th>#</th><th>name</th><th>score</th><th>level</th>"
                "<th>chain</th><th>blocks</th><th>seed</th><th>machine date</th></tr>\n";
        for (const StoredRun& r : b.runs) page += row(r);
        if (b.runs.empty()) page += "<tr><td colspan=\"8\">no runs yet</td></tr>\n";
        page += "</table>\n";
    }
    return page + "</body></html>\n";
}
