// The sanitizer tree's shared twin of an object library takes its objects from the library it links;
// a library needs one source of its own to be made.
