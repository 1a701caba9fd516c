# Writes OUTPUT, a C++ source that holds the text of every file in FILES as
# content::detail::kDataFiles, so the game carries its data wherever it is installed.
set(body "#include \"content/data/DataFiles.h\"\n\nnamespace content::detail {\n\nconst EmbeddedFile kDataFiles[] = {\n")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" text)
  string(APPEND body "    {\"${name}\", R\"lanedash_data(${text})lanedash_data\"},\n")
endforeach()
string(APPEND body "};\n\nconst std::size_t kDataFileCount = sizeof(kDataFiles) / sizeof(kDataFiles[0]);\n\n}  // namespace content::detail\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
