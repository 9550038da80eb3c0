// The tracers: a path of the Normalwelt followed point by point, each point
// plotted in the Normalwelt picture and its image in the Hohlwelt picture,
// until the path meets the earth's surface (or leaves the earth, for a
// tunnel).
#pragma once

#include "platform/machine.h"

namespace hollow {

struct Tracers {
    double trace_step = 0.1;      // step of the path parameter
    double x_direction = 0;       // plus or minus aspect_factor
    double line_slope = 0;        // y axis down
    double ray_base_angle = 0;    // radians; trace_ray measures its offset from it
    int trace_length = 5000;      // N, parameter units of every path
    int trace_colour = 15;
    int marker_mode = 1;          // 1 plain points, 3 a ring around each point
    int function_entry = 0;       // the FUNKTION entry running (1..7)
    int yes_no_answer = 0;        // last "Neue Position ?" / "Mit Gravitation": 1 Ja, 2 Nein, 0 none yet
};

extern Tracers tracers;

// The start-up values of the tracer state.
void init_tracers();

// Direction angle from the centre C to (x, y) in window axes; +pi/2 straight
// below C, -pi/2 straight above.
double radial_direction(double x, double y);

void trace_line(platform::Machine& m, double x0, double y0);
void trace_tunnel(platform::Machine& m, double x0, double y0);
void trace_ray(platform::Machine& m, double x0, double y0, double phi);

// Each takes a Normalwelt point; the hollow ones plot its image.
void plot_outside_normal(platform::Machine& m, double x, double y);
void plot_outside_hollow(platform::Machine& m, double x, double y);
void plot_inside_normal(platform::Machine& m, double x, double y);
void plot_inside_hollow(platform::Machine& m, double x, double y);

}  // namespace hollow
