#include "ImporterController.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ImporterController controller;
    controller.awakeFromNib();
    return application.exec();
}
