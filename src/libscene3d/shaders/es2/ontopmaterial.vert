attribute vec3 vertexPosition;
uniform mat4 modelViewProjection;

void main()
{
    gl_Position = modelViewProjection * vec4(vertexPosition, 1.0);
    // Depth 0 puts the geometry in front of everything else.
    gl_Position.z = 0.0;
}
