// The resources that a Linux program carries, as a table in a section of its file of that name, which the
// program and others read. The Windows build carries them as the system's resources instead.
asm(".pushsection .resources, \"a\"\n"
    ".incbin \"" RESOURCE_TABLE "\"\n"
    ".popsection\n");
