#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

// Widget tests run in real Qt windows on the offscreen platform. The application object is made only after
// GoogleTest has read its flags, because test discovery runs this program just to list the tests.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            return RUN_ALL_TESTS();
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
