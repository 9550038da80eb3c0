// The earth circle shared by both pictures of kehrwelt and the inversion in
// it, which carries a point of one picture to its place in the other.
#pragma once

namespace hollow {

struct Geometry {
    double earth_centre_x = 0;
    double earth_centre_y = 0;
    double earth_radius = 0;
    double system_divider_x = 0;
    int view_mode = 0;       // 0 none, 1 Hohlwelt only, 2 Normalwelt only, 3 both
    int current_system = 0;  // 1 Hohlwelt, 2 Normalwelt, 0 not yet set
    double radial_angle = 0;
};

extern Geometry geometry;

void init_world_geometry();
// The image of (x, y) in the other system. The centre itself has no image:
// see the .cpp for what it gives.
void invert_point(double x, double y, double& xi, double& yi);
bool in_earth(double x, double y, int system);
void project_to_surface(double x, double y, double& angle, double& sx, double& sy);

}  // namespace hollow
