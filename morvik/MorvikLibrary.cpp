// libmorvik.so: the browser window's entry point is its only export; the
// library's code comes from morvik_window and the layers below it
// (morvik_file_work, morvik_tree, morvik_hdf, morvik_base).
