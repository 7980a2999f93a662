// libmorvik.so: the browser window's entry point is its only export; the
// library's code comes from morvik_core and morvik_window.
