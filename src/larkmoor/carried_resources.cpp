// The skin and the icon, which the launcher and the game read out of this program's file. The Windows build
// carries them as the system's resources instead.
asm(".pushsection .resources, \"a\"\n"
    ".incbin \"" RESOURCE_TABLE "\"\n"
    ".popsection\n");
