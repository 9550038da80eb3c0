// The tracers: a path of the Normalwelt followed point by point, each point
// plotted in the Normalwelt picture and its image in the Hohlwelt picture,
// until the path meets the earth's surface (or leaves the earth, for a
// tunnel).
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/machine.h"
#include "shell/point.h"
#include "shell/state.h"

namespace hollow {

struct World;

// What a demonstration's paths mark besides their points.
struct PathStyle {
    // Every point gets a rod from the centre that flashes for a tick over
    // the screen saved beneath a ring; an ended path gets no end circles.
    bool satellite_rod = false;
    // The Hohlwelt image of an ended path gets a ring of radius 5 while the
    // step is still below 20.
    bool ring_at_image_end = false;
    // The background of the Normalwelt's marks where a path ends; without
    // one, the picture windows' own.
    std::optional<int> end_mark_background = std::nullopt;
};

// How the tracers mark each point of a path: the point alone, or with a
// ring around it.
enum class Marker { point, ring };

// The answer to the last yes-or-no question a demonstration asked.
enum class YesNo { not_asked, yes, no };

// The alert box's buttons "Ja" and "Nein" as an answer.
constexpr YesNo yes_no_of_button(int button) { return button == 1 ? YesNo::yes : YesNo::no; }

struct Tracers {
    double trace_step = 0.1;      // step of the path parameter
    double x_direction = 0;       // plus or minus aspect_factor
    double line_slope = 0;        // y axis down
    // A line aimed straight up or down has no slope: trace_line and
    // trace_tunnel then follow it along y, x_direction's sign giving the
    // way (plus is down). Set by aim_line, used up by the next line traced.
    bool line_vertical = false;
    double ray_base_angle = 0;    // radians; trace_ray measures its offset from it
    int trace_length = 5000;      // N, parameter units of every path
    int trace_colour = 15;
    Marker marker_mode = Marker::point;
    PathStyle style;              // what the running demonstration marks besides its points
    YesNo yes_no_answer = YesNo::not_asked;  // the last "Neue Position ?" or "Mit Gravitation"
    // The current path's end has been plotted; the Hohlwelt plotter then
    // leaves out the image of that point in view 3, and the tracer stops.
    bool path_ended = false;
};

// How a traced path ended.
enum class PathEnd {
    ran_out,   // the parameter passed the path's length with no end plotted
    end_plotted,  // it met the earth's surface (left it, for a tunnel), or a ray went beyond 0.6 * trace_length
};

// The start-up values of the tracer state.
void init_tracers(World& w);

// Sets line_slope, x_direction and line_vertical for the line from `from`
// through `through`, with x_direction's size aspect_factor. A direction
// straight up or down is followed along y; for the start point itself
// (no direction at all) the slope is left as it is and the line runs right.
void aim_line(const shell::State& s, World& w, shell::Point from, shell::Point through);

// The path parameter runs by trace_step * x_direction up to trace_length *
// x_direction; any key triples the step (up to 3000), the pass starting
// again at the integer part of the parameter.
PathEnd trace_line(platform::Machine& m, shell::State& s, World& w, shell::Point start);
PathEnd trace_tunnel(platform::Machine& m, shell::State& s, World& w, shell::Point start);
// A ray in direction ray_base_angle - phi, its step growing with the
// distance; it ends at the earth or with its first point beyond 0.6 *
// trace_length.
PathEnd trace_ray(platform::Machine& m, shell::State& s, World& w, shell::Point start, double phi);

// A new path begins: no end plotted yet. The tracers begin their own; a
// caller that plots points one by one begins each path itself.
void begin_path(World& w);
// Each takes a Normalwelt point; the hollow ones plot its image. A point
// that ends the path gets the end marks and sets path_ended.
void plot_outside_normal(platform::Machine& m, shell::State& s, World& w, double x, double y);
void plot_outside_hollow(platform::Machine& m, World& w, double x, double y);

// The points of a line as trace_line (outside the earth) or trace_tunnel
// (inside it) plots them, without the keys between them: the quick way,
// which sets the drawing settings once a run of plain points, or each point
// through the plotters in full. Both leave the same pixels, window and
// drawing settings. Plots up to the point that ends the path; gives how many
// it plotted.
enum class PathSide { outside, inside };
enum class LinePlotting { quick, in_full };
std::size_t plot_line_points(platform::Machine& m, shell::State& s, World& w, PathSide side,
                             std::span<const shell::Point> points, LinePlotting plotting);

}  // namespace hollow
