message("cli")
