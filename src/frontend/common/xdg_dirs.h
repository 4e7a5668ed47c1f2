#pragma once
// The per-user base directories of the desktop (data, config, state, pictures), and the
// settings file in them.
#include <filesystem>
#include <string>

// $NAME when it holds an absolute path, else $HOME/fallback (a relative value is ignored, as
// the desktop's rules ask); empty when there is no home either.
std::filesystem::path xdg_base_dir(const char* name, const char* fallback);

// The pictures folder named in user-dirs.dirs ($XDG_CONFIG_HOME/user-dirs.dirs); empty when it
// names none, names the home itself, or the file is missing or unreadable.
std::filesystem::path xdg_pictures_dir();
// The same from the file's text, with `home` for $HOME.
std::filesystem::path xdg_pictures_from(const std::string& user_dirs,
                                        const std::filesystem::path& home);

// $XDG_CONFIG_HOME/vorn/vorn.conf (~/.config/vorn/vorn.conf); empty without a home directory.
std::filesystem::path settings_path();
// The same as --help and --print-config show it.
std::string settings_path_shown();
