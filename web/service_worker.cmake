# Writes the service worker from its template: the site's files to cache, and a cache name from
# their contents. Run as a script: -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES=<a;b;...>.
set(contents "")
set(list "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents ${hash})
  string(APPEND list ", '${file}'")
endforeach()
string(SHA256 SITE_HASH "${contents}")
string(SUBSTRING ${SITE_HASH} 0 16 SITE_HASH)
set(SITE_FILES ${list})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
