#include "frontend/sdl/menu_texts.h"

#include <map>

namespace {
const MenuTexts ENGLISH = {
    "vorn - menu",
    "vorn - options",
    "vorn - keys",
    "Up/Down: choose   Return: select   Escape: back to the game",
    "Up/Down: choose   Left/Right or Return: change   Escape: back",
    "Return: add a key or button   Delete: the default keys   Escape: back",
    "Press a key or a gamepad button for \"%s\"...",
    "Escape: cancel",
    "%s is taken by \"%s\": not bound",
    "keyboard",
    "gamepad",
    "(from the next start)",
};

const MenuTexts JAPANESE = {
    "vorn - メニュー",
    "vorn - 設定",
    "vorn - キー設定",
    "↑↓: 選ぶ   Return: 決定   Escape: ゲームに戻る",
    "↑↓: 選ぶ   ←→かReturn: 変える   Escape: 戻る",
    "Return: キーかボタンを足す   Delete: 初期のキー   Escape: 戻る",
    "「%s」のキーかパッドのボタンを押してください",
    "Escape: 取り消し",
    "%sは「%s」に使われています(割り当てません)",
    "キーボード",
    "パッド",
    "(次の起動から)",
};

struct Words {
    const char* english;
    const char* japanese;
};

const char* pick(const Words& w, Language language) {
    switch (language) {
        case Language::JA:
            return w.japanese;
        case Language::EN:
            return w.english;
    }
    return w.english;
}

const std::map<std::string, Words>& option_words() {
    static const std::map<std::string, Words> words = {
        {"scale", {"Scale", "拡大率"}},
        {"fullscreen", {"Full screen", "全画面"}},
        {"aspect", {"Aspect", "縦横比"}},
        {"volume", {"Volume", "音量"}},
        {"mute", {"Mute", "消音"}},
        {"language", {"Language", "言語"}},
        {"hall.send", {"Send to the hall of fame", "殿堂への送信"}},
    };
    return words;
}

const std::map<std::string, Words>& value_words() {
    static const std::map<std::string, Words> words = {
        {"auto", {"auto", "自動"}},
        {"yes", {"on", "オン"}},
        {"no", {"off", "オフ"}},
        {"square", {"square pixels", "正方形の画素"}},
        {"4:3", {"4:3", "4:3"}},
        {"ja", {"日本語", "日本語"}},
        {"en", {"English", "English"}},
        {"never", {"never", "しない"}},
        {"ask", {"ask each time", "毎回聞く"}},
        {"always", {"always", "いつも"}},
    };
    return words;
}
}  // namespace

const MenuTexts& menu_texts(Language language) {
    switch (language) {
        case Language::JA:
            return JAPANESE;
        case Language::EN:
            return ENGLISH;
    }
    return ENGLISH;
}

const char* menu_item_words(MenuItem item, Language language) {
    switch (item) {
        case MenuItem::RESUME:
            return pick({"Resume", "ゲームに戻る"}, language);
        case MenuItem::OPTIONS:
            return pick({"Options", "設定"}, language);
        case MenuItem::KEYS:
            return pick({"Keys", "キー設定"}, language);
        case MenuItem::HELP:
            return pick({"Help", "ヘルプ"}, language);
        case MenuItem::QUIT:
            return pick({"Quit", "終了"}, language);
    }
    return "";
}

const char* menu_option_words(const std::string& name, Language language) {
    return pick(option_words().at(name), language);
}

std::string menu_value_words(const std::string& name, const std::string& value, Language language) {
    if (name == "scale" && value != "auto") return value + "x";
    if (name == "volume") return value + "%";
    const auto found = value_words().find(value);
    return found == value_words().end() ? value : pick(found->second, language);
}
