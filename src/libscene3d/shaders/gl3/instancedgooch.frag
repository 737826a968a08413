#version 140

in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColor;

uniform vec3 kd;
uniform vec3 ks;
uniform vec3 kblue;
uniform vec3 kyellow;
uniform float alpha;
uniform float beta;
uniform float shininess;
uniform vec3 eyePosition;

const int MAX_LIGHTS = 8;
struct Light {
    int type;
    vec3 position;
    vec3 color;
    float intensity;
    vec3 direction;
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
    float cutOffAngle;
};
uniform Light lights[MAX_LIGHTS];
uniform int lightCount;

// Cool to warm by the angle to each light, as the scene's own Gooch material shades one entity.
void main()
{
    vec3 n = normalize(worldNormal);
    vec3 kcool = clamp(kblue + alpha * kd, 0.0, 1.0);
    vec3 kwarm = clamp(kyellow + beta * kd, 0.0, 1.0);
    vec3 v = normalize(eyePosition - worldPosition);
    vec3 result = vec3(0.0);
    for (int i = 0; i < lightCount && i < MAX_LIGHTS; ++i) {
        vec3 s = normalize(lights[i].position - worldPosition);
        float sDotN = dot(s, n);
        vec3 diffuse = mix(kcool, kwarm, 0.5 * (1.0 + sDotN));
        vec3 specular = vec3(0.0);
        if (sDotN > 0.0) {
            vec3 r = reflect(-s, n);
            specular = ks * pow(max(dot(r, v), 0.0), shininess);
        }
        result += diffuse + specular;
    }
    fragColor = vec4(result, 1.0);
}
