// Built only to prove the link: see CMakeLists.txt.
int main() {
    return 0;
}
