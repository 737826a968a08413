#version 140

in vec3 vertexPosition;
in vec2 vertexTexCoord;
out vec2 texCoord;
uniform mat4 mvp;
uniform vec2 texCoordOffset;

void main()
{
    texCoord = vertexTexCoord + texCoordOffset;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
    // Depth 0 puts the geometry in front of everything else.
    gl_Position.z = 0.0;
}
