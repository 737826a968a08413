#version 140

uniform sampler2D diffuseTexture;
in vec2 texCoord;
out vec4 fragColor;

void main()
{
    fragColor = texture(diffuseTexture, texCoord);
}
