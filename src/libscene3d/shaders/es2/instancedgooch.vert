#version 300 es

precision highp float;

in vec3 vertexPosition;
in vec3 vertexNormal;
// Per instance: where the unit shape's origin goes, and its scale on each axis.
in vec3 instanceOffset;
in vec3 instanceScale;

out vec3 worldPosition;
out vec3 worldNormal;

uniform mat4 modelMatrix;
uniform mat4 viewProjectionMatrix;

void main()
{
    vec4 world = modelMatrix * vec4(instanceOffset + vertexPosition * instanceScale, 1.0);
    worldPosition = world.xyz;
    // The inverse transpose of a scale is its reciprocal.
    worldNormal = normalize(mat3(modelMatrix) * (vertexNormal / instanceScale));
    gl_Position = viewProjectionMatrix * world;
}
