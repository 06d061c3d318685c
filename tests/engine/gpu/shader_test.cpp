/*
 * Covers the way from shader text to a usable program: includes and keywords are worked into the
 * source, the stages are compiled and linked, and errors are reported against the lines as
 * written. A Shader finds the keywords its source tests and builds one Program for each distinct
 * set when Variant first asks for it. A Program then answers for uniforms, attribute locations and
 * sampler units. Broken sources are judged by their error message, working ones largely by the
 * pixel they draw.
 */
#include "tests/engine/gpu/gpu_fixture.h"

#include "engine/base/error.h"
#include "engine/gpu/shader_include.h"

#include <glm/vec4.hpp>

using namespace Engine::Gpu;

namespace {

// Hands nothing on to the fragment stage, which LinkErrorsNameBothFiles depends on.
const ShaderSource vertex{"plain.vert", R"(#version 300 es
in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)"};

// Valid by itself, so when it is paired with a broken vertex stage the error can only come from
// the vertex file.
const ShaderSource fragment{"plain.frag", R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(1.0); }
)"};

// Builds a Program only to catch its failure and return the message. If the sources do compile,
// the text "no error" matches none of the expected beginnings, so the calling test fails and
// prints it.
std::string CompileError(const ShaderSource& vertexSource, const ShaderSource& fragmentSource,
                         std::vector<std::string> keywords = {}) {
    try {
        Program program(vertexSource, fragmentSource, keywords);
    } catch (const Engine::Error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST_F(GpuTest, CompileErrorsNameTheFileAndLine) {
    struct Case {
        const char* what;
        ShaderSource fragment;
        std::vector<std::string> keywords;
        std::string expected;  // The start of the message.
    };
    const Case cases[] = {
        {"after #version",
         {"a.frag",
          "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
          "void main() {\n  color = missing;\n}\n"},
         {},
         "a.frag:5: "},
        {"without #version",
         {"b.frag", "precision mediump float;\nout vec4 color;\nvoid main() { color = nope; }\n"},
         {},
         "b.frag:3: "},
        {"with keywords",
         {"c.frag",
          "#version 300 es\nprecision mediump float;\nout vec4 color;\n#ifdef K1\n"
          "void main() { color = bad; }\n#endif\n"},
         {"K1", "K2"},
         "c.frag:5: "},
        {"after comments",
         {"d.frag",
          "// a comment\n\n#version 300 es\nprecision mediump float;\n"
          "out vec4 color;\nvoid main() { color = vec3(1.0); }\n"},
         {},
         "d.frag:6: "},
    };
    for (const Case& test : cases) {
        std::string message = CompileError(vertex, test.fragment, test.keywords);
        EXPECT_TRUE(message.starts_with(test.expected)) << test.what << ": " << message;
    }
    // The message also lists the keywords, since the same line may compile in one variant and fail
    // in another.
    std::string withKeywords = CompileError(vertex, cases[2].fragment, cases[2].keywords);
    EXPECT_NE(withKeywords.find("K1 K2"), std::string::npos) << withKeywords;

    std::string vertexError =
        CompileError({"v.vert", "in vec2 a_position;\nvoid main() { gl_Position = 1; }\n"}, fragment);
    EXPECT_TRUE(vertexError.starts_with("v.vert:2: ")) << vertexError;
}

TEST_F(GpuTest, IncludedPiecesComeInOnceAndKeepErrorLinesTrue) {
    // This names a piece that is only added on the next line, so includes have to be resolved when
    // a shader is built, not when a piece is added.
    AddShaderInclude("test/colour.glsl", "#include \"test/precision.glsl\"\nuniform vec4 u_colour;\n");
    AddShaderInclude("test/precision.glsl", "precision mediump float;\n");
    AddShaderInclude("test/broken.glsl", "precision mediump float;\n\nvec4 Broken() { return nothing; }\n");
    AddShaderInclude("test/keyword.glsl",
                     "#ifdef TINTED\nconst float tint = 0.0;\n#else\nconst float tint = 1.0;\n#endif\n");

    // The same piece named twice, and once more through another piece, comes in once.
    const ShaderSource twice{"twice.frag", R"(#version 300 es
#include "test/colour.glsl"
#include "test/precision.glsl"
#include "test/colour.glsl"
#include "test/keyword.glsl"
out vec4 color;
void main() { color = u_colour * tint; }
)"};
    Shader shader(vertex, twice);
    // TINTED is tested only inside an included piece, so the search for keywords has to reach into
    // the pieces as well.
    EXPECT_EQ(shader.keywords(), (std::vector<std::string>{"TINTED"}));
    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    for (const auto& [keywords, expected] : {std::pair{std::vector<std::string_view>{}, Rgba{255, 0, 255, 255}},
                                             std::pair{std::vector<std::string_view>{"TINTED"}, Rgba{0, 0, 0, 0}}}) {
        Program& program = shader.Variant(keywords);
        program.Set(program.Uniform("u_colour"), glm::vec4(1, 0, 1, 1));
        // Neither expected colour contains green, so a draw that never landed cannot pass. The
        // tint of 0 scales alpha too, which is why the second result is all zeros.
        Clear(0, 1, 0, 1);
        whole.Draw();
        EXPECT_EQ(BackPixel(5, 5), expected) << keywords.size();
    }

    struct Case {
        const char* what;
        ShaderSource fragment;
        std::string expected;  // The start of the message.
    };
    const Case cases[] = {
        {"in the file, below an include",
         {"below.frag",
          "#version 300 es\n#include \"test/colour.glsl\"\nout vec4 color;\n"
          "void main() { color = wrong; }\n"},
         "below.frag:4: "},
        {"in the file, with no #version",
         {"bare.frag", "#include \"test/colour.glsl\"\n\nout vec4 color;\nvoid main() { color = wrong; }\n"},
         "bare.frag:4: "},
        {"in a piece",
         {"uses.frag", "#include \"test/broken.glsl\"\nout vec4 color;\nvoid main() {}\n"},
         "test/broken.glsl:3: "},
        {"an unknown piece",
         {"unknown.frag", "#version 300 es\n\n#include \"test/none.glsl\"\n"},
         "unknown.frag:3: there is no shader include \"test/none.glsl\""},
    };
    for (const Case& test : cases) {
        std::string message = CompileError(vertex, test.fragment);
        EXPECT_TRUE(message.starts_with(test.expected)) << test.what << ": " << message;
    }
}

TEST_F(GpuTest, LinkErrorsNameBothFiles) {
    const ShaderSource reads{"reads.frag", R"(#version 300 es
precision mediump float;
in vec4 v_never;
out vec4 color;
void main() { color = v_never; }
)"};
    // Each stage compiles alone, and only linking finds that no vertex output feeds v_never.
    // Neither file is at fault by itself, so the message names both.
    std::string message = CompileError(vertex, reads);
    EXPECT_TRUE(message.starts_with("plain.vert + reads.frag: ")) << message;
    // A constructor that throws gets no destructor call, so the program and its stages must be
    // released on the way out.
    EXPECT_EQ(LiveObjects(GlKind::Program), 0);
    EXPECT_EQ(LiveObjects(GlKind::Shader), 0);
}

TEST_F(GpuTest, UniformsAttributesAndSamplersAreLookedUpOnce) {
    Program program({"look.vert", R"(#version 300 es
in vec2 a_position;
in vec4 a_color;
layout(location = 9) in vec4 i_extra;
out vec4 v_color;
uniform vec4 u_offsets[3];
void main() { v_color = a_color + i_extra + u_offsets[2]; gl_Position = vec4(a_position, 0.0, 1.0); }
)"},
                    {"look.frag", R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _Mask[2];
uniform vec4 u_tint;
in vec4 v_color;
out vec4 color;
void main() { color = texture(_MainTex, v_color.xy) * texture(_Mask[1], v_color.xy) * u_tint; }
)"});
    EXPECT_GE(program.Uniform("u_tint"), 0);
    // An array uniform can be looked up by its bare name or by its first element.
    EXPECT_EQ(program.Uniform("u_offsets"), program.Uniform("u_offsets[0]"));
    EXPECT_GE(program.Uniform("u_offsets"), 0);
    EXPECT_EQ(program.Uniform("u_missing"), -1);
    // The shader gives no location for these two. They follow the VertexAttribute numbering, so a
    // mesh's layout fits whichever program draws it, while i_extra keeps the 9 it declares.
    EXPECT_EQ(program.Attribute("a_position"), int(VertexAttribute::Position));
    EXPECT_EQ(program.Attribute("a_color"), int(VertexAttribute::Color));
    EXPECT_EQ(program.Attribute("i_extra"), 9);
    int main = program.Sampler("_MainTex"), mask = program.Sampler("_Mask");
    EXPECT_GE(main, 0);
    EXPECT_GE(mask, 0);
    EXPECT_NE(main, mask);
    // _Mask has two elements and takes the units mask and mask + 1, so _MainTex may use neither.
    EXPECT_NE(main, mask + 1);
    EXPECT_EQ(program.Sampler("u_tint"), -1);

    program.Set(program.Uniform("_MainTex"), 7);  // Units are fixed at link time.
    // No unit is negative, so a query that wrote nothing would fail the comparison.
    GLint unit = -1;
    glGetUniformiv(program.id(), program.Uniform("_MainTex"), &unit);
    EXPECT_EQ(unit, main);
}

TEST_F(GpuTest, KeywordVariantsAreCompiledOnceEach) {
    Shader shader(vertex, {"tint.frag", R"(#version 300 es
precision mediump float;
#define HELPER 1
out vec4 color;
void main() {
#if defined(RED) && HELPER
    color = vec4(1.0, 0.0, 0.0, 1.0);
#elif defined(GREEN)
    color = vec4(0.0, 1.0, 0.0, 1.0);
#else
    color = vec4(0.0, 0.0, 1.0, 1.0);
#endif
}
)"});
    // HELPER is defined by the source itself and so is not a keyword to choose. The list is
    // sorted, although RED is tested first.
    EXPECT_EQ(shader.keywords(), (std::vector<std::string>{"GREEN", "RED"}));

    const std::string_view red[] = {"RED"}, redAndOther[] = {"OTHER", "RED"}, both[] = {"RED", "GREEN"},
                           bothSwapped[] = {"GREEN", "RED"};
    Program& redProgram = shader.Variant(red);
    EXPECT_EQ(&shader.Variant(redAndOther), &redProgram);  // Keywords the shader does not test change nothing.
    // The order in which keywords are asked for must not create a second variant.
    EXPECT_EQ(&shader.Variant(both), &shader.Variant(bothSwapped));
    EXPECT_NE(&shader.Variant(both), &redProgram);
    // Only RED and the pair RED with GREEN have been built so far, as the other requests came down
    // to one of these.
    EXPECT_EQ(shader.variantCount(), 2);

    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    struct Case {
        std::vector<std::string_view> keywords;
        Rgba expected;
    };
    for (const Case& test :
         {Case{{}, {0, 0, 255, 255}}, Case{{"RED"}, {255, 0, 0, 255}}, Case{{"GREEN"}, {0, 255, 0, 255}}}) {
        Clear(0, 0, 0);
        shader.Variant(test.keywords).Use();
        whole.Draw();
        EXPECT_EQ(BackPixel(5, 5), test.expected) << test.keywords.size();
    }
    // The loop adds the plain variant and GREEN alone, while RED was already there, so two become
    // four.
    EXPECT_EQ(shader.variantCount(), 4);
}

TEST_F(GpuTest, UniformSettersFitTheDeclaredType) {
    Program program(vertex, {"typed.frag", R"(#version 300 es
precision highp float;
uniform float u_float;
uniform int u_int;
uniform vec2 u_pair;
uniform vec3 u_triple;
uniform mat3 u_turn;
uniform vec4 u_list[2];
out vec4 color;
void main() {
    vec3 turned = u_turn * vec3(1.0, 0.0, 0.0);
    color = vec4(u_float + float(u_int) * 0.25, u_pair.y + u_triple.z, turned.y, u_list[1].w);
}
)"});
    program.Set(program.Uniform("u_float"), 0.25f);
    program.Set(program.Uniform("u_int"), 2.0f);  // A float property on an int uniform.
    // A vec2 takes x and y from the vec4, and a vec3 takes x, y and z. The nines fill places the
    // shader must not use, and one that reached green would saturate it.
    program.Set(program.Uniform("u_pair"), glm::vec4(0, 0.25f, 9, 9));
    program.Set(program.Uniform("u_triple"), glm::vec4(9, 9, 0.25f, 9));
    // The mat3 uniform takes the upper-left part of the mat4. The single 1 is in column 0, row 1,
    // so x turns into y and blue becomes 255, whereas a transposed upload would leave it 0.
    glm::mat4 turn(0.0f);
    turn[0][1] = 1;  // Turns x into y.
    program.Set(program.Uniform("u_turn"), turn);
    // Only the last component of the second element is set, so an alpha of 255 shows that the
    // whole array arrived.
    const glm::vec4 list[] = {glm::vec4(0), glm::vec4(0, 0, 0, 1)};
    program.Set(program.Uniform("u_list"), std::span<const glm::vec4>(list));
    // Two vec4 values cannot go into a single vec2, so the mismatch throws.
    EXPECT_THROW(program.Set(program.Uniform("u_pair"), std::span<const glm::vec4>(list)), Engine::Error);
    program.Set(-1, 1.0f);  // Absent uniforms are ignored.

    Mesh whole = Positions({-1, -1, -1, 3, 3, -1});
    Clear(0, 0, 0);
    program.Use();
    whole.Draw();
    Rgba pixel = BackPixel(8, 8);
    // Red is 0.25 + 2 * 0.25 = 0.75, or 191.25 of 255. Green is 0.25 + 0.25 = 0.5, or 127.5.
    EXPECT_NEAR(pixel[0], 191, 1);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(GpuTest, AFailedVariantKeepsItsError) {
    // Making the Shader has to succeed even though one of its variants cannot compile, because the
    // fault only shows when Variant is asked for BROKEN.
    Shader shader(vertex, {"broken.frag", R"(#version 300 es
precision mediump float;
out vec4 color;
void main() {
#ifdef BROKEN
    color = nothing;
#else
    color = vec4(1.0);
#endif
}
)"});
    const std::string_view broken[] = {"BROKEN"};
    std::string first, second;
    try {
        shader.Variant(broken);
    } catch (const Engine::Error& error) {
        first = error.what();
    }
    try {
        shader.Variant(broken);
    } catch (const Engine::Error& error) {
        second = error.what();
    }
    EXPECT_TRUE(first.starts_with("broken.frag:6: ")) << first;
    // Asking again must fail with the same text, not hand back a half-made program.
    EXPECT_EQ(second, first);
    EXPECT_EQ(LiveObjects(GlKind::Shader), 0);
    // One broken variant must not spoil the others.
    EXPECT_NO_THROW(shader.Variant());
}
