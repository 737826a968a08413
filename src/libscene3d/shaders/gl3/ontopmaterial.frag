#version 140

uniform vec4 handleColor;
out vec4 fragColor;

void main()
{
    fragColor = handleColor;
}
