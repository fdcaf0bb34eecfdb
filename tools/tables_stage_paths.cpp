// Prints every stage template path a run can load, one a line: the list the stage content is
// authored against (content/tables/stage_templates.txt), checked by the table tests.
#include <cstdio>

#include "engine/scene.h"
#include "tables/DB_Chapter.h"

int main() {
    qx::Scene scene;
    qx::Object* o = scene.CreateObject("DB_Chapter");
    DB_Chapter* table = o->AddComponent<DB_Chapter>();
    std::printf("# Every stage template a run can load, from the chapter table and the run's\n");
    std::printf("# variant and boss-order suffixes. Regenerate with qx_tool_tables_stage_paths.\n");
    for (const std::string& p : table->AllLoadableStagePaths()) std::printf("%s\n", p.c_str());
    return 0;
}
