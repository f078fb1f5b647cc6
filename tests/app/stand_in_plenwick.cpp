// Stands in for the background program in window tests: does nothing until it is killed.
#include <chrono>
#include <thread>

int main() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}
