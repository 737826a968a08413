uniform lowp vec4 handleColor;

void main()
{
    gl_FragColor = handleColor;
}
