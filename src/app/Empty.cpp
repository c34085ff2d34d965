// Placeholder translation unit for libraries whose folder is still empty.
