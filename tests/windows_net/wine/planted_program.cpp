// The planted netsh.exe: if it is ever started, its exit code says so.
int main() {
    return 42;
}
