#version 140

in vec3 vertexPosition;
in vec3 vertexNormal;
// Per instance: the three rows of the affine placement of the unit shape.
in vec4 instanceRow0;
in vec4 instanceRow1;
in vec4 instanceRow2;

out vec3 worldPosition;
out vec3 worldNormal;

uniform mat4 modelMatrix;
uniform mat4 viewProjectionMatrix;

void main()
{
    vec4 local = vec4(vertexPosition, 1.0);
    vec3 placed = vec3(dot(instanceRow0, local), dot(instanceRow1, local), dot(instanceRow2, local));
    vec4 world = modelMatrix * vec4(placed, 1.0);
    worldPosition = world.xyz;
    // A turn times a scale: its inverse transpose is each column over its squared length.
    vec3 c0 = vec3(instanceRow0.x, instanceRow1.x, instanceRow2.x);
    vec3 c1 = vec3(instanceRow0.y, instanceRow1.y, instanceRow2.y);
    vec3 c2 = vec3(instanceRow0.z, instanceRow1.z, instanceRow2.z);
    vec3 n = c0 * (vertexNormal.x / dot(c0, c0)) + c1 * (vertexNormal.y / dot(c1, c1))
             + c2 * (vertexNormal.z / dot(c2, c2));
    worldNormal = normalize(mat3(modelMatrix) * n);
    gl_Position = viewProjectionMatrix * world;
}
