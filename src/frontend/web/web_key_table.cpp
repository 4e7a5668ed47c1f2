#include "frontend/web/web_key_table.h"

#include "frontend/common/bindings.h"
#include "frontend/web/web_keys.h"

namespace {

// The window's switches that mean something on a page; a screenshot is the browser's own, and
// fast-forward is for replays, which the page does not play.
bool page_switch(Action action) {
    return action == Action::PAUSE || action == Action::FULLSCREEN;
}

// Not letters or digits: those stay free for the name entry.
const std::vector<WebBinding> PAGE_SWITCHES = {
    {WebDevice::KEY, "F8", "mute"},
    {WebDevice::KEY, "PageDown", "quieter"},
    {WebDevice::KEY, "PageUp", "louder"},
};

std::vector<WebBinding> build() {
    std::vector<WebBinding> out;
    for (const ActionRow& row : action_table()) {
        if (row.key) {
            for (const WebKey& key : web_keys()) {
                if (key.kind == *row.key) out.push_back({WebDevice::KEY, key.name, row.name});
            }
        } else if (page_switch(row.action)) {
            for (const std::string& name : binding_names(row.keyboard))
                out.push_back({WebDevice::KEY, name, row.name});
        }
        // The page has no menu: the menu's button pauses it, as the menu pauses the window.
        const bool menu = row.action == Action::MENU;
        if (!row.key && !page_switch(row.action) && !menu) continue;
        for (const std::string& button : binding_names(row.gamepad))
            out.push_back({WebDevice::PAD, button, menu ? "pause" : row.name});
    }
    out.insert(out.end(), PAGE_SWITCHES.begin(), PAGE_SWITCHES.end());
    return out;
}

}  // namespace

const std::vector<WebBinding>& web_bindings() {
    static const std::vector<WebBinding> table = build();
    return table;
}

std::string web_bindings_text() {
    std::string text;
    for (const WebBinding& b : web_bindings()) {
        text += b.device == WebDevice::KEY ? "key\t" : "pad\t";
        text += b.name + "\t" + b.action + "\n";
    }
    return text;
}
