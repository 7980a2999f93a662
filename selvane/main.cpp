// Selvane: the water-properties data file editor.
int main() { return 0; }
