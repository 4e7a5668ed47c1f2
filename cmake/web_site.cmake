# Puts the page together beside the built program (cmake -P):
#   -DPAGE_DIR=web -DSITE_DIR=build/web/site -DICON_DIR=<native build>/icons/hicolor
#   -DWORDS=<native build>/page/vorn_word_table.js (the page's words, from the table of languages)
#   -DKANJI_FILE=<native build>/generated/vorn_kanji.bin
# The service worker's cache is named for a hash of every file it keeps, so a new build is a new
# cache; every file gets a .gz and a .br beside it for servers that send them as they are.
get_filename_component(PAGE_DIR ${PAGE_DIR} ABSOLUTE)
get_filename_component(SITE_DIR ${SITE_DIR} ABSOLUTE)
get_filename_component(ICON_DIR ${ICON_DIR} ABSOLUTE)
file(GLOB page_files ${PAGE_DIR}/*.html ${PAGE_DIR}/*.js ${PAGE_DIR}/*.webmanifest ${PAGE_DIR}/*.png)
list(FILTER page_files EXCLUDE REGEX "/service_worker\\.js$")
file(COPY ${page_files} ${WORDS} DESTINATION ${SITE_DIR})
get_filename_component(KANJI_FILE ${KANJI_FILE} ABSOLUTE)
configure_file(${KANJI_FILE} ${SITE_DIR}/vorn_kanji.bin COPYONLY)
foreach(size 192 512)
  configure_file(${ICON_DIR}/${size}x${size}/apps/vorn.png ${SITE_DIR}/icon-${size}.png COPYONLY)
endforeach()

file(GLOB kept RELATIVE ${SITE_DIR} ${SITE_DIR}/*.html ${SITE_DIR}/*.js ${SITE_DIR}/*.wasm
     ${SITE_DIR}/*.webmanifest ${SITE_DIR}/*.png)
list(REMOVE_ITEM kept service_worker.js)
# The manifest's screenshots are for an installer to show, not for the page to keep.
list(FILTER kept EXCLUDE REGEX "^screenshot-")
list(SORT kept)
set(hashes "")
set(names "")
foreach(name ${kept})
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND hashes "${hash} ${name}\n")
  string(APPEND names "  './${name}',\n")
endforeach()
file(SHA256 ${SITE_DIR}/vorn_kanji.bin hash)
string(APPEND hashes "${hash} vorn_kanji.bin\n")
string(SHA256 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "${names}")
# The whole character ROM is fetched when a name needs it, and kept then.
set(LATER "'vorn_kanji.bin'")
configure_file(${PAGE_DIR}/service_worker.js ${SITE_DIR}/service_worker.js @ONLY)

file(GLOB served ${SITE_DIR}/*.html ${SITE_DIR}/*.js ${SITE_DIR}/*.wasm ${SITE_DIR}/*.webmanifest
     ${SITE_DIR}/*.bin)
foreach(file ${served})
  # zopfli writes gzip that any browser reads, some 5 % smaller than gzip -9's.
  execute_process(COMMAND zopfli ${file} RESULT_VARIABLE gz)
  execute_process(COMMAND brotli -q 11 -k -f ${file} RESULT_VARIABLE br)
  if(NOT gz EQUAL 0 OR NOT br EQUAL 0)
    message(FATAL_ERROR "could not compress ${file} (zopfli and brotli are needed)")
  endif()
endforeach()
