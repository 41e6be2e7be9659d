// An independent reader of VRML 97 scenes for the export tests: Coin3D's scene-graph reader.
// Reads the file named as the only argument and answers 0 when Coin parses it as a VRML 2.0
// scene, prints the number of shapes read, and 1 with Coin's messages otherwise.

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    SoDB::init();
    SoInput input;
    if (!input.openFile(argv[1])) return 1;
    if (!input.isFileVRML2()) {
        std::fprintf(stderr, "not a VRML 2.0 file\n");
        return 1;
    }
    SoSeparator* root = SoDB::readAll(&input);
    if (!root) return 1;
    root->ref();
    SoSearchAction search;
    search.setType(SoVRMLShape::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    std::printf("%d\n", search.getPaths().getLength());
    root->unref();
    return 0;
}
