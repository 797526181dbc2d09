// A C++ program that prints a line and exits: what the start of any program
// linked with libstdc++ costs, to set tarnwick-cli --version against.
#include <iostream>

int main() {
    std::cout << "hello" << std::endl;
    return 0;
}
